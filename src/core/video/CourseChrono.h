// One chronophotography run of a video window, frame after frame from the frame on display, and
// the automatic tracking of one coloured target that goes with it: each frame found adds a row to
// the measurement. Frames are composed as the window shows them, magnified `zoom` times.
#pragma once

#include <optional>

#include "video/Chronophotographie.h"
#include "video/ModeleVideo.h"

namespace movanu {

class CourseChrono {
public:
    // `fond`: the frame on display, decoded (not magnified). `cible`: for tracking, the target
    // clicked, in magnified pixels.
    CourseChrono(const ImageRvb& fond, int zoom, std::optional<PointPixel> cible);

    // Tracking: the measurement holds one mobile and row 0, the target, from now on (the window
    // has put the target's point and time in row 0).
    void Debut(ModeleVideo& m, double origineTemps) const;

    // One later frame, decoded, at `temps` seconds. Tracking records the target found into `m`
    // and returns true; `sousPixel` keeps the weighted centroid in `Derniere` as well.
    bool Pas(const ImageRvb& image, double temps, ModeleVideo* m);

    const ImageRvb& Image() const { return chrono_.Image(); }
    bool Suivi() const { return cible_.has_value(); }
    CouleurRvb CouleurCible;
    std::optional<CibleAffinee> Derniere; // the last refinement, in magnified pixels

private:
    int zoom_;
    std::optional<PointPixel> cible_;
    Chronophotographie chrono_;
};

} // namespace movanu
