// A chronophotography, as on a stroboscopic photograph: every pixel of a frame that differs strongly
// from the film's still background is copied onto a copy of the first frame. The background holds
// no moving object (a median of frames spread over the run), so the object's first places stay in
// the picture. The same pass looks, near the last position of a coloured target, for the changed
// pixel nearest to its colour.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/Graphes.h"
#include "common/ImageRvb.h"
#include "video/ModeleVideo.h"

namespace movanu {

// A pixel has changed when |dR| + |dG| + |dB| against the first frame is above this.
inline constexpr int kSeuilChangement = 192;
// A target is found when its colour distance is below this (the last of the passes 32, 48, 64).
inline constexpr int kToleranceMax = 64;

inline int Ecart(const std::uint8_t* p, const std::uint8_t* q)
{
    return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]);
}

inline int Ecart(const std::uint8_t* p, CouleurRvb c)
{
    return std::abs(p[0] - c.r) + std::abs(p[1] - c.g) + std::abs(p[2] - c.b);
}

// The average of the 3 x 3 pixels centred on (x, y), each channel's sum divided by 9 with the
// remainder dropped; near an edge the nearest pixels inside stand for those outside.
CouleurRvb CouleurMoyenne(const ImageRvb& image, int x, int y);

// The picture as the window shows it magnified: each pixel a zoom x zoom square.
ImageRvb Agrandit(const ImageRvb& image, int zoom);

// Where to look for the target: around `centre`, closer than a fifth of the picture each way.
struct RechercheCible {
    PointPixel centre;
    CouleurRvb couleur;
};

struct CibleTrouvee {
    PointPixel position; // the first pixel, row by row, nearest to the colour
    int distance = 0; // its colour distance
};

struct CibleAffinee {
    PointPixel brute; // the best match
    PointPixel centre; // the centre of the box around the target's pixels
    // The centroid of the target's own region (the pixels connected to the match), each weighted by
    // how much of it the target covers, and its standard uncertainty in pixels; with no such pixel,
    // the best match and 0.
    double xFin = 0;
    double yFin = 0;
    double ecartType = 0;
    int pixels = 0;
    double aire = 0; // pixels of target in the region (each partly covered one for its share)
};

// The per-pixel median (each channel apart) of frames of one size: where an object moves, the
// background behind it. Empty when there is no frame or their sizes differ.
ImageRvb FondMedian(const std::vector<const ImageRvb*>& images);

// The frames of the run [debut, fin] from which its background is made: `nombre` spread evenly,
// both ends included.
std::vector<int> ImagesDuFond(int debut, int fin, int nombre = 9);

// The still background of the run [debut, fin]: the median of its frames ImagesDuFond, read through
// `image` (frames that cannot be decoded are left out). Empty when none could be read.
ImageRvb FondDuFilm(const std::function<std::shared_ptr<const ImageRvb>(int)>& image, int debut, int fin);

class Chronophotographie {
public:
    // The picture starts as `premiere`; changes are measured against `fond` (against `premiere`
    // itself when `fond` is empty or of another size).
    Chronophotographie(ImageRvb premiere, ImageRvb fond);
    // A background that is the first frame itself.
    explicit Chronophotographie(ImageRvb fond);

    const ImageRvb& Fond() const { return fond_; }
    const ImageRvb& Image() const { return chrono_; }

    // Copies the changed pixels of `image` (the background's size; later frames win). With a
    // search, returns the target when a changed pixel in the box is close enough to its colour.
    std::optional<CibleTrouvee> Compose(const ImageRvb& image, const std::optional<RechercheCible>& recherche);

    // The target's region around the match: the pixels connected to it that the target covers at
    // least half (against the background each pixel has), within a tenth of the picture each way,
    // with the pixels it covers partly at its edge. Its box's centre, and its centroid weighted by
    // coverage. Still objects of the target's colour are part of the background: they weigh nothing.
    CibleAffinee Affine(const ImageRvb& image, const CibleTrouvee& m, CouleurRvb couleur) const;

private:
    ImageRvb fond_;
    ImageRvb chrono_;
};

} // namespace movanu
