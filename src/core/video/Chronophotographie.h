// A chronophotography, as on a stroboscopic photograph: every pixel of a later frame that changed
// strongly from the first frame is copied onto a copy of that first frame. The same pass looks,
// near the last position of a coloured target, for the changed pixel nearest to its colour.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <optional>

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
    PointPixel centre; // the centre of the box around the matching pixels
    // The centroid of the pixels near the colour, weighted by closeness, and its standard
    // deviation; with no such pixel, the best match and 0.
    double xFin = 0;
    double yFin = 0;
    double ecartType = 0;
    int pixels = 0;
};

class Chronophotographie {
public:
    explicit Chronophotographie(ImageRvb fond);

    const ImageRvb& Fond() const { return fond_; }
    const ImageRvb& Image() const { return chrono_; }

    // Copies the changed pixels of `image` (the background's size; later frames win). With a
    // search, returns the target when a changed pixel in the box is close enough to its colour.
    std::optional<CibleTrouvee> Compose(const ImageRvb& image, const std::optional<RechercheCible>& recherche);

    // Around the match, within a twentieth of the picture each way: the box of the changed pixels
    // closer than `tolerance` to the colour (its centre), and the centroid of the pixels near the
    // colour, weighted by their closeness.
    CibleAffinee Affine(const ImageRvb& image, const CibleTrouvee& m, CouleurRvb couleur, int tolerance) const;

private:
    ImageRvb fond_;
    ImageRvb chrono_;
};

} // namespace movanu
