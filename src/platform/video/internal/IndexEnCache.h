// FFMS2's index of a film, kept in the user's cache between openings: indexing reads the whole
// film, about twice the time of a plain demuxing pass; reading a kept index takes milliseconds.
#pragma once

#include <string>

struct FFMS_Index;

namespace movanu::plateforme {

// The kept index of `film`, or null when none is kept, it is unreadable, or the film has changed
// since (its place, size, date or content).
FFMS_Index* IndexGarde(const std::string& film);
// Keeps `index` for the next opening of `film`; quietly does nothing when the cache cannot be
// written (a read-only home).
void GardeIndex(const std::string& film, FFMS_Index* index);

} // namespace movanu::plateforme
