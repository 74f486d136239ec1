/*
 * Draws two kinds of graph on a Canvas: value curves over an index range, and a sound's waveform.
 * Each Dessine sets linear scales, pixel = A * value + B, from the frame and the range, then draws
 * through MondeVersPixel. Conversions made outside a drawing use the scales left by the last one
 * that computed them, so Dessine must run first.
 */
#include "common/Graphes.h"

#include <algorithm>
#include <cmath>

#include "sound/Son.h"

namespace movanu {

namespace {

constexpr CouleurRvb kBlanc{255, 255, 255};
constexpr CouleurRvb kBleu{0, 0, 255};
constexpr CouleurRvb kVert{0, 128, 0};
constexpr CouleurRvb kRouge{255, 0, 0};

std::int32_t arrondi(double v)
{
    if (!std::isfinite(v)) {
        // NaN fails the comparison and gives INT32_MIN. The clamp below is needed because
        // converting an out-of-range double is undefined.
        return v > 0 ? INT32_MAX : INT32_MIN;
    }
    return static_cast<std::int32_t>(std::clamp(std::nearbyint(v), -2147483648.0, 2147483647.0));
}

} // namespace

Pixel Tgraphe::MondeVersPixel(double x, double y) const
{
    if (x == ValeurManquante || y == ValeurManquante) {
        return {-1, -1};
    }
    return {arrondi(MondeX.A * x + MondeX.B), arrondi(MondeY.A * y + MondeY.B)};
}

void Tgraphe::courbe(const Valeurs& y, CouleurRvb couleur)
{
    Canvas->crayon(couleur, 1);
    // Shifts an index so that kIndiceMin reads element 0; Dessine has already limited Debut and
    // Fin.
    const auto u = [](int i) { return static_cast<std::size_t>(i - kIndiceMin); };
    const Pixel depart = MondeVersPixel(x_[u(Debut)], y[u(Debut)]);
    Canvas->deplace(depart.x, depart.y);
    for (int i = Debut; i <= Fin; ++i) {
        const Pixel p = MondeVersPixel(x_[u(i)], y[u(i)]);
        // Skips the (-1, -1) of a missing value without moving the pen, so the next line spans the
        // gap.
        if (p.x > 0 && p.y > 0) {
            if (TraceLigne) {
                Canvas->ligneVers(p.x, p.y);
            } else {
                Canvas->pixel(p.x, p.y, couleur);
            }
        }
    }
}

void Tgraphe::Dessine()
{
    if (!Canvas) {
        return;
    }
    Canvas->remplit(Cadre, kBlanc);
    Canvas->crayon(kBleu, 1);
    Fin = std::min(Fin, kIndiceMax);
    Debut = std::max(Debut, kIndiceMin);
    MondeX.A = (Cadre.Right - Cadre.Left) / (MondeX.Maxi - MondeX.Mini);
    MondeX.B = Cadre.Left - MondeX.Mini * MondeX.A;
    // Rows grow downwards, so A is negative: with Top 0, Bottom 100 and values 0 to 50, A is -2, B
    // is 100, and 50 lands on row 0. Maxi must differ from Mini.
    MondeY.A = (Cadre.Top - Cadre.Bottom) / (MondeY.Maxi - MondeY.Mini);
    MondeY.B = Cadre.Bottom - MondeY.Mini * MondeY.A;
    // Comes after the scales, so that conversions work even with nothing to draw.
    if (Debut >= Fin) {
        return;
    }
    courbe(y_, kBleu);
    if (TraceSupplement) {
        courbe(y3_, kRouge);
        courbe(y4_, kBleu);
        courbe(y2_, kVert);
    }
}

Pixel TgrapheSon::MondeVersPixel(double x, double y) const
{
    return {arrondi(MondeX.A * x + MondeX.B), arrondi(MondeY.A * y + MondeY.B)};
}

// Inverse of MondeVersPixel; x comes out as a sample offset from Debut, not an index.
void TgrapheSon::PixelVersMonde(std::int32_t px, std::int32_t py, double& x, double& y) const
{
    x = (px - MondeX.B) / MondeX.A;
    y = (py - MondeY.B) / MondeY.A;
}

void TgrapheSon::Dessine()
{
    if (!Canvas) {
        return;
    }
    Canvas->remplit(Cadre, kBlanc);
    Canvas->crayon(kBleu, 1);
    if (Debut >= Fin || !Son) {
        return;
    }
    const std::int32_t dernier = NbEchantillons > 0 ? std::min(Fin, NbEchantillons - 1) : Fin;
    MondeX.A = static_cast<double>(Cadre.Right - Cadre.Left) / (Fin - Debut);
    // True above five samples per pixel: 600 pixels for 6000 samples give 0.1, and each column
    // then stands for k = 10 samples.
    MinMax = MondeX.A < 0.2;
    MondeX.B = Cadre.Left;
    // Full scale fills the frame at ZoomY 1; a larger ZoomY magnifies around the middle value
    // (0 in 16 bits, 128 in 8), what leaves the frame being cut by it.
    const double milieu = (Cadre.Top + Cadre.Bottom) / 2.0;
    const double zoom = std::max(ZoomY, 1.0);
    // In 8 bits with Top 0, Bottom 256 and zoom 1, A is -1 and B is 256: sample 0 falls on row 256
    // and 128 on row 128.
    MondeY.A = (Cadre.Top - Cadre.Bottom) / (Son->seizeBits() ? 65536.0 : 256.0) * zoom;
    MondeY.B = milieu - (Son->seizeBits() ? 0.0 : 128.0) * MondeY.A;
    if (!MinMax) {
        // Pas above 1 joins every Pas-th sample from Debut.
        const std::int32_t pas = std::max(Pas, 1);
        const Pixel p0 = MondeVersPixel(0, Son->premiereVoie(Debut));
        Canvas->deplace(p0.x, p0.y);
        for (std::int32_t i = Debut; i <= dernier; i += pas) {
            const Pixel p = MondeVersPixel(i - Debut, Son->premiereVoie(i));
            Canvas->ligneVers(p.x, p.y);
        }
        return;
    }
    const auto k = static_cast<std::int64_t>(std::nearbyint(1 / MondeX.A));
    for (int c = Cadre.Left; c < Cadre.Right; ++c) {
        const std::int64_t f = Debut + static_cast<std::int64_t>(c - Cadre.Left) * k;
        // Columns past the buffer's end are left empty; the last one is cut there.
        if (f > dernier) {
            break;
        }
        const std::int64_t fin = std::min<std::int64_t>(f + k - 1, dernier);
        int mini = Son->premiereVoie(static_cast<std::int32_t>(f));
        int maxi = mini;
        for (std::int64_t i = f + 1; i <= fin; ++i) {
            const int v = Son->premiereVoie(static_cast<std::int32_t>(i));
            if (v > maxi) {
                maxi = v;
            } else if (v < mini) {
                mini = v;
            }
        }
        // A vertical line from the lowest to the highest sample keeps short peaks that one sample
        // per column could miss.
        Canvas->deplace(c, MondeVersPixel(0, mini).y);
        Canvas->ligneVers(c, MondeVersPixel(0, maxi).y);
    }
}

} // namespace movanu
