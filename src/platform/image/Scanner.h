// Scanners through SANE: the devices, the choices of a device (mode, resolution) and a scan into
// an RGB picture. Calls block (a scan takes seconds): the window runs them on a worker thread;
// SANE itself is entered by one thread at a time.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/ImageRvb.h"

namespace movanu::plateforme {

struct AppareilScan {
    std::string nom; // what SANE opens, e.g. "test:0"
    std::string description; // maker, model and kind, for the list
};

struct ChoixScan {
    std::vector<std::string> modes;
    std::string mode; // current
    std::vector<int> resolutions; // offered values (a range gives a few usual ones inside it)
    int resolution = 0; // current, dots per inch
};

struct OptionsScan {
    std::string mode; // empty: the device's own
    int resolution = 0; // 0: the device's own
    std::vector<std::pair<std::string, std::string>> autres; // further options by SANE name
};

class Scanner {
public:
    // The devices SANE finds; an empty list with the reason when there is none or SANE fails.
    static std::vector<AppareilScan> Appareils(std::string* erreur);
    static bool Choix(const std::string& appareil, ChoixScan& choix, std::string* erreur);
    // Scans one picture. `progres` gets the percentage read (from the worker thread); setting
    // `annule` stops the scan at the next block. False with a French reason on failure or cancel.
    static bool Numerise(const std::string& appareil, const OptionsScan& options, const std::function<void(int)>& progres,
        const std::atomic<bool>& annule, ImageRvb& image, std::string* erreur);
};

// The scanner the digitizer drives: SANE's by default; tests put a scripted one in its place (SANE's
// test device cancels its reader thread in a way the thread sanitizer cannot follow).
struct PiloteScan {
    std::function<std::vector<AppareilScan>(std::string*)> appareils = &Scanner::Appareils;
    std::function<bool(const std::string&, const OptionsScan&, const std::function<void(int)>&, const std::atomic<bool>&,
        ImageRvb&, std::string*)>
        numerise = &Scanner::Numerise;
};

// Largest scan kept, in pixels.
inline constexpr long kPixelsScanMax = 150L * 1000 * 1000;

} // namespace movanu::plateforme
