// Measuring a period on the sound plot: the selection cursors snapped to rising zero crossings of
// the first channel, the whole periods between them and the frequency they give.
#pragma once

#include <cstdint>
#include <string>

namespace movanu {

class TTamponSon;

enum class IssuePeriodes : std::uint8_t {
    Trouve,
    AucunPassage, // fewer than two rising crossings in the selection (silence, too short)
    NonPeriodique, // crossings, but at irregular intervals (noise, a clap)
};

struct Periodes {
    bool trouve = false;
    IssuePeriodes issue = IssuePeriodes::AucunPassage;
    std::int32_t debut = 0; // frames at (just after) the crossings, inside the selection
    std::int32_t fin = 0;
    int nombre = 0; // whole periods between the two
    double frequence = 0; // Hz, from the crossings interpolated between samples
};

// The pitch is found first, frame by frame (SuitHauteur): with no frame clearly periodic, the
// signal is said not to be periodic (silence: no crossing). On the longest stretch where the note
// holds near its median pitch, the fundamental is band-passed without delay and its rising
// crossings counted, a crossing being a climb from below -h to +h, h half the RMS level over the
// surrounding period, so that harmonics, formants, hum and a decaying tail add or lose none. The
// cursors go to the first and the last crossing; each period must stay within 20 % of its
// neighbours' median, else the signal is said not to be periodic.
Periodes CalePassagesParZero(
    const TTamponSon& son, std::int32_t NbEchantillons, std::uint32_t Fech, std::int32_t debut, std::int32_t fin);

// "12 périodes entre les curseurs : 440.00 Hz", or why there is none.
std::string TextePeriodes(const Periodes& p);

} // namespace movanu
