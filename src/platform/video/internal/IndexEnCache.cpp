/*
 * Keeps FFMS2 indexes as files in the user's cache directory and finds them again by a hash of the
 * film's path, size and date. Reading and writing both go through fichier(), so they agree on the
 * name; an empty path from it means that nothing is cached. Storing an index ends by pruning the
 * oldest files.
 */
#include "platform/video/internal/IndexEnCache.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ffms.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace movanu::plateforme {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kIndexGardes = 100; // the oldest go beyond

// A variable that is unset or not an absolute path is passed over; with neither usable, the empty
// path turns the cache off.
fs::path dossier()
{
    if (const char* d = std::getenv("XDG_CACHE_HOME"); d && *d == '/') {
        return fs::path(d) / "movanu" / "index";
    }
    if (const char* h = std::getenv("HOME"); h && *h == '/') {
        return fs::path(h) / ".cache" / "movanu" / "index";
    }
    return {};
}

// The kept index's file: named after the film's absolute place, size and date, so that a changed
// or moved film is indexed again (FFMS2 then checks the content too).
fs::path fichier(const std::string& film)
{
    const fs::path d = dossier();
    std::error_code e;
    const fs::path absolu = fs::absolute(film, e);
    const auto taille = fs::file_size(film, e);
    if (d.empty() || e) {
        return {};
    }
    const auto date = fs::last_write_time(film, e);
    if (e) {
        return {};
    }
    // The line breaks keep the fields apart: size 12 with date 3 cannot read as size 1 with date
    // 23.
    const std::string cle = absolu.string() + '\n' + std::to_string(taille) + '\n' + std::to_string(date.time_since_epoch().count());
    std::uint64_t h = 14695981039346656037ULL; // FNV-1a
    for (const unsigned char c : cle) {
        h = (h ^ c) * 1099511628211ULL;
    }
    char nom[40];
    std::snprintf(nom, sizeof nom, "%016llx.ffindex", static_cast<unsigned long long>(h));
    return d / nom;
}

void elague(const fs::path& d)
{
    std::error_code e;
    std::vector<std::pair<fs::file_time_type, fs::path>> index;
    for (const auto& f : fs::directory_iterator(d, e)) {
        if (f.path().extension() == ".ffindex") {
            index.emplace_back(f.last_write_time(e), f.path());
        }
    }
    if (index.size() <= kIndexGardes) {
        return;
    }
    // Pairs sort by write date first, so the oldest lead: with 103 files, the loop removes numbers
    // 0, 1 and 2.
    std::sort(index.begin(), index.end());
    for (std::size_t k = 0; k + kIndexGardes < index.size(); ++k) {
        fs::remove(index[k].second, e);
    }
}

} // namespace

// The caller owns the index returned and frees it with FFMS_DestroyIndex.
FFMS_Index* IndexGarde(const std::string& film)
{
    const fs::path f = fichier(film);
    std::error_code e;
    if (f.empty() || !fs::is_regular_file(f, e)) {
        return nullptr;
    }
    char message[256] = {};
    FFMS_ErrorInfo info{FFMS_ERROR_SUCCESS, FFMS_ERROR_SUCCESS, sizeof message, message};
    FFMS_Index* index = FFMS_ReadIndex(f.c_str(), &info);
    // A nonzero answer means that the index was made from other content.
    if (index && FFMS_IndexBelongsToFile(index, film.c_str(), &info) != 0) {
        FFMS_DestroyIndex(index);
        index = nullptr;
    }
    if (!index) {
        fs::remove(f, e); // unreadable (another FFMS2 version) or stale: made again
    }
    return index;
}

// The index is only written out here: it stays the caller's to destroy.
void GardeIndex(const std::string& film, FFMS_Index* index)
{
    const fs::path f = fichier(film);
    std::error_code e;
    if (f.empty()) {
        return;
    }
    fs::create_directories(f.parent_path(), e);
    // Written aside, then renamed: another instance never reads half an index.
    const fs::path provisoire = f.string() + ".part" + std::to_string(getpid());
    char message[256] = {};
    FFMS_ErrorInfo info{FFMS_ERROR_SUCCESS, FFMS_ERROR_SUCCESS, sizeof message, message};
    if (FFMS_WriteIndex(provisoire.c_str(), index, &info) == 0) {
        fs::rename(provisoire, f, e);
    }
    // After a successful rename nothing is left under this name; after a failed write or rename,
    // this clears the partial file.
    fs::remove(provisoire, e);
    elague(f.parent_path());
}

} // namespace movanu::plateforme
