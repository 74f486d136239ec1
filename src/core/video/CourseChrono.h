// One chronophotography run of a video window, frame after frame from the frame on display, and
// the automatic tracking of one coloured target that goes with it: each frame found adds a row to
// the measurement. Frames are composed as the window shows them, magnified `zoom` times; positions
// are kept in the film's pixels (to a hundredth of a pixel with the sub-pixel refinement).
#pragma once

#include <optional>

#include "video/Chronophotographie.h"
#include "video/ModeleVideo.h"

namespace movanu {

class CourseChrono {
public:
    // `premiere`: the frame on display, decoded (not magnified); `fond`: the film's still
    // background (FondMedian), or an empty picture to compare with the first frame. `cible`: for
    // tracking, the target clicked, in magnified pixels.
    CourseChrono(const ImageRvb& premiere, const ImageRvb& fond, int zoom, std::optional<PointPixel> cible,
        bool sousPixel = false);
    CourseChrono(const ImageRvb& premiere, int zoom, std::optional<PointPixel> cible)
        : CourseChrono(premiere, ImageRvb(), zoom, cible)
    { }

    // Tracking: the measurement holds one mobile and row 0, the target, from now on (the window
    // has put the target's point and time in row 0; the sub-pixel refinement refines it).
    void Debut(ModeleVideo& m, double origineTemps) const;

    // One later frame, decoded, at `temps` seconds. Tracking records the target found into `m`
    // and returns true.
    bool Pas(const ImageRvb& image, double temps, ModeleVideo* m);

    const ImageRvb& Image() const { return chrono_.Image(); }
    bool Suivi() const { return cible_.has_value(); }
    // Tracking: the target not found on the run's last frames, this many of them at least, is lost
    // for good (fewer are a passing miss: it is picked up again).
    static constexpr int kManquantesPerte = 5;
    // The time of the first frame since which the target is lost for good, if it is.
    std::optional<double> PerdueDepuis() const;
    CouleurRvb CouleurCible;
    std::optional<CibleAffinee> Derniere; // the last refinement, in magnified pixels

private:
    // From magnified pixels to the film's: the centre of magnified pixel X is at (X + 0.5) / zoom.
    // `masquee`: the uncertainty added for a target partly hidden (magnified pixels).
    PositionFine versFilm(const CibleAffinee& a, double masquee = 0) const;
    // A target seen smaller than it was (a post, an edge of the picture in front of part of it):
    // the centre of what is left may lie off its true centre by up to about the radius times the
    // share hidden over the share seen; half that counts in its uncertainty, so that three times
    // the uncertainty covers the worst. Nothing for 2 % hidden or less (the noise of its area).
    double incertitudeMasquee(const CibleAffinee& a) const;
    double aireReference_ = 0; // the most of the target seen so far
    int zoom_;
    bool sousPixel_;
    std::optional<PointPixel> cible_;
    Chronophotographie chrono_;
    int manquantes_ = 0; // frames in a row without the target, up to now
    double tempsPremiereManquante_ = 0;
};

} // namespace movanu
