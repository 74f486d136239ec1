#include "video/Chronophotographie.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace movanu {

namespace {

constexpr int kBlocPixels = 16;
// Pixels this close to the target's colour weigh in its centroid, the closer the more: edge pixels
// partly covered by the target count by how much they are covered.
constexpr int kToleranceCentroide = 192;

// Every channel of the block within 63 of the background's (a form the compiler vectorises).
bool calme(const std::uint8_t* a, const std::uint8_t* f)
{
    std::uint8_t ou = 0;
    for (int k = 0; k < kBlocPixels * 3; ++k) {
        ou |= static_cast<std::uint8_t>(a[k] > f[k] ? a[k] - f[k] : f[k] - a[k]);
    }
    return ou < 64;
}

// The change of each pixel of a block (a form the compiler vectorises).
void ecartsBloc(const std::uint8_t* a, const std::uint8_t* f, std::array<int, kBlocPixels>& e)
{
    for (int k = 0; k < kBlocPixels; ++k) {
        const int i = 3 * k;
        e[static_cast<std::size_t>(k)] = std::abs(a[i] - f[i]) + std::abs(a[i + 1] - f[i + 1]) + std::abs(a[i + 2] - f[i + 2]);
    }
}

} // namespace

CouleurRvb CouleurMoyenne(const ImageRvb& image, int x, int y)
{
    int r = 0;
    int g = 0;
    int b = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const std::uint8_t* p
                = image.pixel(std::clamp(x + dx, 0, image.largeur - 1), std::clamp(y + dy, 0, image.hauteur - 1));
            r += p[0];
            g += p[1];
            b += p[2];
        }
    }
    return {static_cast<std::uint8_t>(r / 9), static_cast<std::uint8_t>(g / 9), static_cast<std::uint8_t>(b / 9)};
}

ImageRvb Agrandit(const ImageRvb& image, int zoom)
{
    if (zoom <= 1) {
        return image;
    }
    ImageRvb a(image.largeur * zoom, image.hauteur * zoom, ImageRvb::AEcrire{});
    for (int y = 0; y < image.hauteur; ++y) {
        std::uint8_t* ligne = a.pixel(0, y * zoom);
        for (int x = 0; x < image.largeur; ++x) {
            for (int k = 0; k < zoom; ++k) {
                std::memcpy(ligne + (x * zoom + k) * 3, image.pixel(x, y), 3);
            }
        }
        for (int k = 1; k < zoom; ++k) {
            std::memcpy(a.pixel(0, y * zoom + k), ligne, static_cast<std::size_t>(a.largeur) * 3);
        }
    }
    return a;
}

Chronophotographie::Chronophotographie(ImageRvb fond)
    : fond_(std::move(fond))
    , chrono_(fond_)
{ }

std::optional<CibleTrouvee> Chronophotographie::Compose(const ImageRvb& image, const std::optional<RechercheCible>& recherche)
{
    const int W = fond_.largeur;
    const int H = fond_.hauteur;
    if (image.largeur != W || image.hauteur != H) {
        return std::nullopt;
    }
    // The search box, as bounds: |x - cx| < W div 5 and |y - cy| < H div 5.
    int x0 = 0;
    int x1 = -1;
    int y0 = 0;
    int y1 = -1;
    if (recherche) {
        x0 = std::max(0, recherche->centre.x - W / 5 + 1);
        x1 = std::min(W - 1, recherche->centre.x + W / 5 - 1);
        y0 = std::max(0, recherche->centre.y - H / 5 + 1);
        y1 = std::min(H - 1, recherche->centre.y + H / 5 - 1);
    }
    int meilleure = kToleranceMax;
    PointPixel position;
    for (int y = 0; y < H; ++y) {
        const std::uint8_t* ligneA = image.pixel(0, y);
        const std::uint8_t* ligneF = fond_.pixel(0, y);
        std::uint8_t* ligneC = chrono_.pixel(0, y);
        const bool ligneCherchee = y >= y0 && y <= y1;
        for (int xb = 0; xb < W; xb += kBlocPixels) {
            const std::size_t ib = static_cast<std::size_t>(xb) * 3;
            const int n = std::min(kBlocPixels, W - xb);
            // Most of a frame has not changed: a block of pixels whose every channel moved by less
            // than 64 cannot hold a change above 192, and is passed over at once.
            if (n == kBlocPixels && calme(ligneA + ib, ligneF + ib)) {
                continue;
            }
            std::array<int, kBlocPixels> ecarts{};
            if (n == kBlocPixels) {
                ecartsBloc(ligneA + ib, ligneF + ib, ecarts);
            } else {
                for (int k = 0; k < n; ++k) {
                    ecarts[static_cast<std::size_t>(k)] = Ecart(ligneA + ib + 3 * k, ligneF + ib + 3 * k);
                }
            }
            for (int k = 0; k < n; ++k) {
                if (ecarts[static_cast<std::size_t>(k)] <= kSeuilChangement) {
                    continue;
                }
                const int x = xb + k;
                const std::size_t i = static_cast<std::size_t>(x) * 3;
                const std::uint8_t* a = ligneA + i;
                std::uint8_t* c = ligneC + i;
                c[0] = a[0];
                c[1] = a[1];
                c[2] = a[2];
                if (ligneCherchee && x >= x0 && x <= x1) {
                    const int d = Ecart(a, recherche->couleur);
                    if (d < meilleure) {
                        meilleure = d;
                        position = {x, y};
                    }
                }
            }
        }
    }
    // The passes of widening tolerance all land on the first nearest pixel; one at (0, 0) counts
    // as nothing found, as it always has.
    if (!recherche || (position.x == 0 && position.y == 0)) {
        return std::nullopt;
    }
    return CibleTrouvee{position, meilleure};
}

CibleAffinee Chronophotographie::Affine(const ImageRvb& image, const CibleTrouvee& m, CouleurRvb couleur, int tolerance) const
{
    const int W = fond_.largeur;
    const int H = fond_.hauteur;
    const int gauche = std::max(0, m.position.x - W / 20);
    const int droite = std::min(W - 1, m.position.x + W / 20);
    const int haut = std::max(0, m.position.y - H / 20);
    const int bas = std::min(H - 1, m.position.y + H / 20);
    // The box starts inside out, so that with no pixel its centre is the window's.
    int minX = droite;
    int maxX = gauche;
    int minY = bas;
    int maxY = haut;
    double somme = 0;
    double sx = 0;
    double sy = 0;
    double sxx = 0;
    double syy = 0;
    int n = 0;
    for (int y = haut; y <= bas; ++y) {
        for (int x = gauche; x <= droite; ++x) {
            const std::uint8_t* a = image.pixel(x, y);
            const int d = Ecart(a, couleur);
            if (d < tolerance && Ecart(a, fond_.pixel(x, y)) > kSeuilChangement) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
            // The centroid looks at the colour alone: where the target still covers its place in
            // the first frame nothing has changed, and a box of changed pixels leans forward.
            if (d >= kToleranceCentroide) {
                continue;
            }
            const double w = kToleranceCentroide - d;
            somme += w;
            sx += w * x;
            sy += w * y;
            sxx += w * x * x;
            syy += w * y * y;
            ++n;
        }
    }
    CibleAffinee r;
    r.brute = m.position;
    r.centre = {(minX + maxX) / 2, (minY + maxY) / 2};
    r.pixels = n;
    if (n == 0) {
        r.xFin = m.position.x;
        r.yFin = m.position.y;
        return r;
    }
    r.xFin = sx / somme;
    r.yFin = sy / somme;
    // The spread of the matching pixels around their centroid, over the square root of their
    // count: how far the centroid itself may be off.
    const double variance = std::max(0.0, sxx / somme - r.xFin * r.xFin) + std::max(0.0, syy / somme - r.yFin * r.yFin);
    r.ecartType = std::sqrt(variance / n);
    return r;
}

} // namespace movanu
