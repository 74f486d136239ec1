/*
 * Builds a still background from a run of frames, lays each frame's strong changes over one
 * picture, and locates a coloured target in them. ImagesDuFond picks frame numbers, FondDuFilm
 * reads those frames and FondMedian reduces them to the background that the class keeps. Compose
 * then changes the composed picture and may return a coarse match, which Affine turns into a
 * sub-pixel position with its uncertainty. Affine reads only the frame and the background, so it
 * leaves the composed picture as it was. Both expect frames of the background's size and give up
 * early on others.
 */
#include "video/Chronophotographie.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace movanu {

namespace {

// Compose works through a row in blocks of this many pixels, that is 48 channel bytes.
constexpr int kBlocPixels = 16;
// A background this close to the target's colour cannot tell whether the target covers it.
constexpr int kContrasteMinimal = 48;
// The least uncertainty claimed for a centroid, each way, in pixels.
constexpr double kEcartTypeMinimal = 0.07;

// Every channel of the block within 63 of the background's (a form the compiler vectorises).
bool calme(const std::uint8_t* a, const std::uint8_t* f)
{
    // ORing the differences keeps bit 6 or 7 set as soon as one of them reaches 64, so the result
    // is below 64 exactly when all of them are. Three channels at 63 add up to 189, still under
    // kSeuilChangement; raising the limit here without checking that sum would make Compose miss
    // changes.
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

// Builds the first row of each magnified line pixel by pixel, then copies that row zoom - 1 times.
// A zoom of 1 or less returns a plain copy.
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

// Sorts out the middle value of every channel byte across the frames. All frames must match the
// first one in size, since the same byte index k is read from each; a null pointer anywhere also
// gives an empty picture.
ImageRvb FondMedian(const std::vector<const ImageRvb*>& images)
{
    if (images.empty() || !images[0]) {
        return {};
    }
    const ImageRvb& a = *images[0];
    for (const ImageRvb* i : images) {
        if (!i || i->largeur != a.largeur || i->hauteur != a.hauteur) {
            return {};
        }
    }
    ImageRvb m(a.largeur, a.hauteur, ImageRvb::AEcrire{});
    const std::size_t n = images.size();
    std::vector<std::uint8_t> valeurs(n);
    const std::size_t taille = a.rvb.size();
    for (std::size_t k = 0; k < taille; ++k) {
        for (std::size_t i = 0; i < n; ++i) {
            valeurs[i] = images[i]->rvb[k];
        }
        // For an even count this is the upper of the two middle values: with 4 frames it is index
        // 2. nth_element puts only that one in its sorted place, which is enough here, and
        // shuffles the rest, so the list is filled afresh for each byte.
        auto milieu = valeurs.begin() + static_cast<std::ptrdiff_t>(n / 2);
        std::nth_element(valeurs.begin(), milieu, valeurs.end());
        m.rvb[k] = *milieu;
    }
    return m;
}

// An empty run or a count of zero or less gives no frame, and a run no longer than `nombre` gives
// all of its frames.
std::vector<int> ImagesDuFond(int debut, int fin, int nombre)
{
    std::vector<int> v;
    if (fin < debut || nombre <= 0) {
        return v;
    }
    const int total = fin - debut + 1;
    if (total <= nombre) {
        for (int n = debut; n <= fin; ++n) {
            v.push_back(n);
        }
        return v;
    }
    for (int k = 0; k < nombre; ++k) {
        // Scaling by total - 1 makes the last step land on `fin`. For frames 0 to 99 and 9 picks,
        // k = 1 gives 12.375, hence 12, k = 4 gives 49.5, rounded up to 50, and k = 8 gives 99.
        const int n = debut + static_cast<int>(std::llround(static_cast<double>(k) * (total - 1) / (nombre - 1)));
        if (v.empty() || v.back() != n) {
            v.push_back(n);
        }
    }
    return v;
}

ImageRvb FondDuFilm(const std::function<std::shared_ptr<const ImageRvb>(int)>& image, int debut, int fin)
{
    // Owns the decoded frames until the median is done: `images` holds bare pointers into them,
    // which would dangle if the shared pointers were dropped inside the loop.
    std::vector<std::shared_ptr<const ImageRvb>> gardees;
    std::vector<const ImageRvb*> images;
    for (const int n : ImagesDuFond(debut, fin)) {
        if (auto i = image(n)) {
            // The bare pointer must be taken before the next line moves `i` away.
            images.push_back(i.get());
            gardees.push_back(std::move(i));
        }
    }
    return FondMedian(images);
}

Chronophotographie::Chronophotographie(ImageRvb premiere, ImageRvb fond)
    : fond_(std::move(fond))
    , chrono_(std::move(premiere))
{
    // An empty background has size 0 by 0 and so fails this test too. Afterwards both pictures
    // have one size, which Compose relies on when it walks their rows together.
    if (fond_.largeur != chrono_.largeur || fond_.hauteur != chrono_.hauteur) {
        fond_ = chrono_;
    }
}

// The picture is copied from the member fond_, not from the parameter, which has been moved from
// by then. This needs fond_ to stay declared before chrono_ in the class, as members are
// initialised in declaration order.
Chronophotographie::Chronophotographie(ImageRvb fond)
    : fond_(std::move(fond))
    , chrono_(fond_)
{ }

// Goes once over the frame, copying changed pixels and, in the same pass, keeping the one nearest
// to the target's colour. Unchanged pixels are not candidates, so a still object of that colour
// cannot be picked.
std::optional<CibleTrouvee> Chronophotographie::Compose(const ImageRvb& image, const std::optional<RechercheCible>& recherche)
{
    const int W = fond_.largeur;
    const int H = fond_.hauteur;
    if (image.largeur != W || image.hauteur != H) {
        return std::nullopt;
    }
    // The search box, as bounds: |x - cx| < W div 5 and |y - cy| < H div 5.
    int x0 = 0;
    // With no search the box stays empty (0 to -1), so no row counts as searched and `recherche`
    // is not dereferenced below.
    int x1 = -1;
    int y0 = 0;
    int y1 = -1;
    if (recherche) {
        // For W = 100 and a centre at x = 50 the bounds are 31 and 69, that is less than 20 away
        // on either side; they are then cut to the picture.
        x0 = std::max(0, recherche->centre.x - W / 5 + 1);
        x1 = std::min(W - 1, recherche->centre.x + W / 5 - 1);
        y0 = std::max(0, recherche->centre.y - H / 5 + 1);
        y1 = std::min(H - 1, recherche->centre.y + H / 5 - 1);
    }
    // Starting at the tolerance with a strict comparison means a distance of 64 is refused and 63
    // accepted. Among equal distances the first pixel met stays.
    int meilleure = kToleranceMax;
    PointPixel position;
    for (int y = 0; y < H; ++y) {
        const std::uint8_t* ligneA = image.pixel(0, y);
        const std::uint8_t* ligneF = fond_.pixel(0, y);
        std::uint8_t* ligneC = chrono_.pixel(0, y);
        const bool ligneCherchee = y >= y0 && y <= y1;
        for (int xb = 0; xb < W; xb += kBlocPixels) {
            const std::size_t ib = static_cast<std::size_t>(xb) * 3;
            // The last block of a row may be short: 100 pixels make six blocks of 16 and one of 4.
            // The block helpers read 16 pixels whatever happens, so a short block has to take the
            // pixel by pixel path.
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

// Estimates each pixel's coverage in a box around the match, grows a connected core from the
// match, adds a rim of partly covered pixels, and takes the weighted centroid. The uncertainty
// then combines picture noise, the gap between two centroids and a fixed floor.
CibleAffinee Chronophotographie::Affine(const ImageRvb& image, const CibleTrouvee& m, CouleurRvb couleur) const
{
    const int W = fond_.largeur;
    const int H = fond_.hauteur;
    CibleAffinee r;
    // Preset to the coarse match with zero uncertainty: this is what the early returns below hand
    // back.
    r.brute = m.position;
    r.centre = m.position;
    r.xFin = m.position.x;
    r.yFin = m.position.y;
    if (image.largeur != W || image.hauteur != H || m.position.x < 0 || m.position.y < 0 || m.position.x >= W
        || m.position.y >= H) {
        return r;
    }
    // A tenth of the picture each way, at least 2 pixels: 64 on either side for a width of 640.
    const int gauche = std::max(0, m.position.x - std::max(W / 10, 2));
    const int droite = std::min(W - 1, m.position.x + std::max(W / 10, 2));
    const int haut = std::max(0, m.position.y - std::max(H / 10, 2));
    const int bas = std::min(H - 1, m.position.y + std::max(H / 10, 2));
    const int bw = droite - gauche + 1;
    const int bh = bas - haut + 1;
    // How much of each pixel the target covers: 0 on the background, 1 on the target's colour.
    // Where the background itself has the target's colour, nothing can be told: 0.
    std::vector<float> couverture(static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh));
    std::vector<float> contraste(couverture.size());
    auto indice = [&](int x, int y) { return static_cast<std::size_t>(y - haut) * static_cast<std::size_t>(bw) + static_cast<std::size_t>(x - gauche); };
    for (int y = haut; y <= bas; ++y) {
        for (int x = gauche; x <= droite; ++x) {
            // Distance between the background and the target's colour: the full range that
            // coverage is measured on.
            const int D = Ecart(fond_.pixel(x, y), couleur);
            const std::size_t i = indice(x, y);
            contraste[i] = static_cast<float>(D);
            if (D < kContrasteMinimal) {
                continue;
            }
            // With the background 200 away from the colour and the pixel 50 away, coverage is 1 -
            // 50/200 = 0.75. A pixel further from the colour than its background would come out
            // negative, hence the clamp.
            const double a = 1.0 - static_cast<double>(Ecart(image.pixel(x, y), couleur)) / D;
            couverture[i] = static_cast<float>(std::clamp(a, 0.0, 1.0));
        }
    }
    // Visits the 3 x 3 square around p, cut to the box. p itself is included, but the callers skip
    // it because its state is already set.
    auto voisins = [&](PointPixel p, auto&& f) {
        for (int y = std::max(haut, p.y - 1); y <= std::min(bas, p.y + 1); ++y) {
            for (int x = std::max(gauche, p.x - 1); x <= std::min(droite, p.x + 1); ++x) {
                f(x, y, indice(x, y));
            }
        }
    };
    // The region: pixels at least half covered, connected to the match (8 neighbours).
    std::vector<std::uint8_t> etat(couverture.size(), 0); // 1 core, 2 edge
    std::vector<PointPixel> pile;
    // The growth starts from the match alone. If it is less than half covered the core stays empty
    // and the preset result is returned.
    if (couverture[indice(m.position.x, m.position.y)] >= 0.5f) {
        etat[indice(m.position.x, m.position.y)] = 1;
        pile.push_back(m.position);
    }
    std::vector<PointPixel> coeur;
    while (!pile.empty()) {
        const PointPixel p = pile.back();
        pile.pop_back();
        coeur.push_back(p);
        voisins(p, [&](int x, int y, std::size_t i) {
            if (etat[i] == 0 && couverture[i] >= 0.5f) {
                // Marked when pushed rather than when popped, so a pixel reached from several
                // neighbours enters the stack once and is counted once.
                etat[i] = 1;
                pile.push_back({x, y});
            }
        });
    }
    if (coeur.empty()) {
        return r;
    }
    // The edge: partly covered neighbours of the core.
    std::vector<PointPixel> region = coeur;
    for (const PointPixel& p : coeur) {
        voisins(p, [&](int x, int y, std::size_t i) {
            if (etat[i] == 0 && couverture[i] > 0) {
                etat[i] = 2;
                region.push_back({x, y});
            }
        });
    }
    int minX = W;
    int maxX = -1;
    int minY = H;
    int maxY = -1;
    double cx = 0;
    double cy = 0;
    for (const PointPixel& p : coeur) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
        cx += p.x;
        cy += p.y;
    }
    cx /= static_cast<double>(coeur.size());
    cy /= static_cast<double>(coeur.size());
    // The box encloses the core without the rim; the integer division drops a half pixel.
    r.centre = {(minX + maxX) / 2, (minY + maxY) / 2};
    double somme = 0;
    double sx = 0;
    double sy = 0;
    for (const PointPixel& p : region) {
        // The sum cannot be zero in the divisions below, as the region holds at least one core
        // pixel of weight 0.5 or more.
        const double w = couverture[indice(p.x, p.y)];
        somme += w;
        sx += w * p.x;
        sy += w * p.y;
    }
    r.pixels = static_cast<int>(region.size());
    r.aire = somme;
    r.xFin = sx / somme;
    r.yFin = sy / somme;
    // The noise of the picture, from the background pixels of the box away from the target: the
    // mean |difference| per channel is about 0.8 of its standard deviation.
    double bruit = 0;
    int nb = 0;
    for (int y = haut; y <= bas; ++y) {
        for (int x = gauche; x <= droite; ++x) {
            // Only pixels outside the region with no coverage at all count as background.
            if (etat[indice(x, y)] == 0 && couverture[indice(x, y)] == 0) {
                bruit += Ecart(image.pixel(x, y), fond_.pixel(x, y));
                ++nb;
            }
        }
    }
    // Ecart adds three channels, hence the division by 3: a mean gap of 4.8 gives 4.8 / 3 / 0.8 =
    // 2. The value is kept at 0.5 or more, and 2 is assumed when the box has no background pixel.
    const double sigmaCanal = std::max(0.5, nb > 0 ? bruit / nb / 3 / 0.8 : 2.0);
    // Variances of three independent channels add up, so their sum spreads by the square root of 3
    // times one channel.
    const double sigmaEcart = std::sqrt(3.0) * sigmaCanal;
    double vx = 0;
    double vy = 0;
    for (const PointPixel& p : region) {
        // Error on a pixel's coverage: colour noise over contrast. A noise of 3.46 on a contrast
        // of 200 gives about 0.017. Each error moves the centroid in proportion to the pixel's
        // distance from it, so far pixels count more.
        const double s = sigmaEcart / std::max<double>(contraste[indice(p.x, p.y)], 1);
        vx += s * s * (p.x - r.xFin) * (p.x - r.xFin);
        vy += s * s * (p.y - r.yFin) * (p.y - r.yFin);
    }
    // The centroid divides by the sum of weights, so its variance divides by that sum squared.
    vx /= somme * somme;
    vy /= somme * somme;
    // What the model leaves out (compression, shading, a background not quite still) shows as the
    // gap between the weighted centroid and the plain one of the core.
    const double ex = (r.xFin - cx) / 2;
    const double ey = (r.yFin - cy) / 2;
    // The terms add as squares. With no noise and no gap the floor alone leaves 0.07 times the
    // square root of 2, about 0.099 pixel.
    r.ecartType = std::sqrt(vx + vy + ex * ex + ey * ey + 2 * kEcartTypeMinimal * kEcartTypeMinimal);
    return r;
}

} // namespace movanu
