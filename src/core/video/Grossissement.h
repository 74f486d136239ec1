// How a video frame is shown: magnified (each frame pixel a zoom x zoom square) or reduced (each
// view pixel stands for reduction x reduction frame pixels). Every click, move and drawing goes
// through it, so that a click lands on the frame pixel under the pointer at every magnification.
#pragma once

#include <algorithm>
#include <array>

#include "video/ModeleVideo.h"

namespace movanu {

struct Grossissement {
    int zoom = 1; // 1 to 5
    int reduction = 1; // 1 to 8; one of the two is 1

    Grossissement() = default;
    Grossissement(int z) // NOLINT: a plain magnification reads as its zoom
        : zoom(std::max(z, 1))
    { }
    Grossissement(int z, int r)
        : zoom(std::max(z, 1))
        , reduction(std::max(r, 1))
    { }

    // The frame pixel that holds view position v: floor(v / magnification).
    int versImage(int v) const { return parDefaut(static_cast<long long>(v) * reduction, zoom); }
    PointPixel versImage(int vx, int vy) const { return {versImage(vx), versImage(vy)}; }
    // The view position of frame pixel s's top-left corner.
    int versVue(int s) const { return static_cast<int>(parDefaut(static_cast<long long>(s) * zoom, reduction)); }
    // The view size of n frame pixels (a partly shown last pixel counts).
    int tailleVue(int n) const { return static_cast<int>((static_cast<long long>(n) * zoom + reduction - 1) / reduction); }
    double facteur() const { return static_cast<double>(zoom) / reduction; }
    bool operator==(const Grossissement&) const = default;

    // Every magnification offered, smallest first.
    static constexpr int kNombre = 12;
    static constexpr int kReductionMax = 8; // a 4K portrait film (3840 high) whole on a laptop
    static std::array<Grossissement, kNombre> Gamme()
    {
        return {Grossissement(1, 8), Grossissement(1, 7), Grossissement(1, 6), Grossissement(1, 5), Grossissement(1, 4),
            Grossissement(1, 3), Grossissement(1, 2), Grossissement(1, 1), Grossissement(2, 1), Grossissement(3, 1),
            Grossissement(4, 1), Grossissement(5, 1)};
    }
    // `pas` places along Gamme from this one (1 when this one is not in it), kept within it.
    Grossissement Voisin(int pas) const
    {
        const auto g = Gamme();
        const auto it = std::find(g.begin(), g.end(), *this);
        const int i = it == g.end() ? static_cast<int>(std::find(g.begin(), g.end(), Grossissement(1, 1)) - g.begin())
                                    : static_cast<int>(it - g.begin());
        return g[static_cast<std::size_t>(std::clamp(i + pas, 0, kNombre - 1))];
    }

    // The largest of 1, 1/2 ... 1/8 at which a frame fits the space given; 1/8 when none does.
    static Grossissement Ajuste(int largeur, int hauteur, int place, int placeHauteur)
    {
        for (int r = 1; r < kReductionMax; ++r) {
            const Grossissement g(1, r);
            if (g.tailleVue(largeur) <= place && g.tailleVue(hauteur) <= placeHauteur) {
                return g;
            }
        }
        return {1, kReductionMax};
    }

private:
    static int parDefaut(long long a, long long b)
    {
        long long q = a / b;
        if ((a % b != 0) && ((a < 0) != (b < 0))) {
            --q;
        }
        return static_cast<int>(q);
    }
};

} // namespace movanu
