// Which frame of a film a time names. Frames are known by their start times (ms, increasing); every
// reader of a film (the window's slider, the player's position, the decoder's jumps, the batch
// commands) goes through these two rules.
#pragma once

#include <cmath>
#include <vector>

namespace movanu {

// The last of `n` frames that starts at or before `ms` (the first when `ms` is before it); -1 with
// no frame. `temps(i)` gives frame i's start.
template <class Temps> int DerniereImageAvant(int n, const Temps& temps, double ms)
{
    if (n <= 0 || std::isnan(ms)) {
        return n <= 0 ? -1 : 0;
    }
    int bas = 0;
    int haut = n - 1;
    while (bas < haut) {
        const int milieu = bas + (haut - bas + 1) / 2;
        if (temps(milieu) <= ms) {
            bas = milieu;
        } else {
            haut = milieu - 1;
        }
    }
    return bas;
}

// The frame that starts at `ms` itself, to within a quarter of its duration (1 ms at least): a
// time read back from a decoded frame. -1 when no frame starts there.
int ImageQuiCommenceA(const std::vector<double>& tempsMs, double ms);

} // namespace movanu
