/*
 * Reads the light along a line drawn on a picture and turns it into rows of distance and relative
 * intensity. Loading a picture stores it, derives the saturation thresholds from it, then sets the
 * zoom and default handles. CalculeProfil takes the main axis and slope from the origin and
 * direction handles, lets LigneProfil add up the samples of a band of parallel lines, then trims
 * and normalises the sums. Sums, distances, flags and line counts share one indexing by signed
 * offset from the origin. Moving a handle leaves them as they were until CalculeProfil runs again.
 */
#include "optics/ModeleProfil.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/Nombres.h"

namespace movanu {

namespace {

// Room for the offsets -32768 to 32768, so 65537 slots; offset i is stored at i + kIndiceMax,
// which puts the origin at slot 32768.
constexpr std::size_t kTaille = 2 * ModeleProfil::kIndiceMax + 1;

// Rounding as the rest of the program does it: halves to even.
int arrondi(double v)
{
    // 2.5 gives 2 and 3.5 gives 4 under the default rounding mode, which nearbyint follows.
    return static_cast<int>(std::nearbyint(v));
}

// Linear light from a coded value c in 0..1, on the 0..255 scale: the sRGB curve, or a power.
double lumiere(double c, double gamma)
{
    // A coded value of 0.5 comes out at 63.75 with a gamma of 2, and near 54.6 with the sRGB
    // curve.
    if (gamma > 0) {
        return 255.0 * std::pow(c, gamma);
    }
    return 255.0 * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
}

} // namespace

ModeleProfil::ModeleProfil()
    : intensite_(kTaille, 0.0)
    , distance_(kTaille, 0.0)
    , sature_(kTaille, 0)
    , lignes_(kTaille, 0)
{
    for (int i = -kIndiceMax; i <= kIndiceMax; ++i) {
        distance_[static_cast<std::size_t>(i + kIndiceMax)] = i;
    }
}

void ModeleProfil::regleZoom(int W, int H, int largeurFenetre, int hauteurLibre)
{
    // Sizes of at least 1 keep the divisions below defined and give DeplaceRepere a valid range to
    // clamp to.
    W = std::max(W, 1);
    H = std::max(H, 1);
    const double zy = static_cast<double>(hauteurLibre) / H;
    // The shown picture may take up two thirds of the window's width.
    const double zx = 2.0 * largeurFenetre / W / 3.0;
    const double z = std::min(zx, zy);
    // Enlarges by a whole factor or reduces by a whole divisor, rounded towards the smaller
    // picture so that it still fits: z = 2.7 gives 2, z = 0.3 gives 1/4. The 1e-6 floor covers a
    // window with no free height or width.
    Zoom = z > 1 ? std::floor(z) : 1.0 / std::ceil(1.0 / std::max(z, 1e-6));
    LargeurAff = arrondi(W * Zoom);
    HauteurAff = arrondi(H * Zoom);
    LargeurImage = W;
    HauteurImage = H;
    LimiteLargeur = W;
    LimiteHauteur = H;
    // Origin and direction share a row, so the first profile is horizontal. For W = 100 the
    // handles stand at x = 50 and 80, and the scale runs from 20 to 80.
    PointOrigine = {W / 2, H / 2};
    PointDirection = {4 * W / 5, H / 2};
    DebutEchelle = {W / 5, 3 * H / 4};
    FinEchelle = {4 * W / 5, 3 * H / 4};
    // The screen tolerance converted to picture pixels: 8 becomes 32 at zoom 1/4. At least 1, so
    // that two partners cannot be dragged onto the same pixel even at a high zoom.
    Tolerance = std::max(1, arrondi(kToleranceEcran / Zoom));
    Saisie = 0;
    DerniereSaisie = 0;
}

void ModeleProfil::NouvelleImage(
    ImageRvb image, const std::string& nom, bool jpeg, int largeurFenetre, int hauteurLibre, ImageProfonde profonde)
{
    ImagePleine = std::move(image);
    Profonde = std::move(profonde);
    AvecPertes = jpeg;
    NomImage = nom;
    // Reads the picture, the deep samples and AvecPertes, so these three must be set first.
    jugeSaturation();
    regleZoom(ImagePleine.largeur, ImagePleine.hauteur, largeurFenetre, hauteurLibre);
    // Drops the previous picture's scale, which MetresParPixel would otherwise return for a
    // segment without length.
    metresParPixel_ = 0;
    InitProfil();
}

// Unlike NouvelleImage, this leaves the profile uncomputed: CalculeProfil or InitProfil has to
// follow before the results are read.
void ModeleProfil::ImagePleineResolution(ImageRvb image, const std::string& nom, bool jpeg, ImageProfonde profonde)
{
    ImagePleine = std::move(image);
    Profonde = std::move(profonde);
    AvecPertes = jpeg;
    NomImage = nom;
    jugeSaturation();
    const int W = ImagePleine.largeur;
    const int H = ImagePleine.hauteur;
    regleZoom(W, H, 3 * W / 2 + 3, H); // a window in which the picture shows at zoom 1
    Zoom = 1;
    LargeurAff = W;
    HauteurAff = H;
    Tolerance = 8;
    metresParPixel_ = 0;
}

void ModeleProfil::InitProfil()
{
    if (NomImage.empty()) {
        return;
    }
    DebutProfil = 0;
    FinProfil = 0;
    std::fill(intensite_.begin(), intensite_.end(), 0.0);
    // LigneProfil writes distances inside the profile's range alone; here the whole array goes
    // back to plain pixel offsets, so nothing remains of an earlier scale.
    for (int i = -kIndiceMax; i <= kIndiceMax; ++i) {
        distance_[static_cast<std::size_t>(i + kIndiceMax)] = i;
    }
    CalculeProfil();
}

int ModeleProfil::RepereSouris(double x, double y) const
{
    // In screen pixels, so that a handle can be grabbed on a small picture shown large as on a
    // large one shown reduced.
    const PointProfil* reperes[] = {&PointOrigine, &PointDirection, &DebutEchelle, &FinEchelle};
    // Distance is |dx| + |dy|, so an offset of (4, 3) grabs and (4, 4) does not. Where handles
    // overlap the lowest number wins, the origin first.
    for (int n = 0; n < 4; ++n) {
        if (std::abs(x - VueX(reperes[n]->x)) + std::abs(y - VueY(reperes[n]->y)) < kToleranceEcran) {
            return n + 1;
        }
    }
    return 0;
}

bool ModeleProfil::DecaleRepere(int n, int dx, int dy)
{
    auto dedans = [&](const PointProfil& p) { return p.x >= 0 && p.y >= 0 && p.x < LimiteLargeur && p.y < LimiteHauteur; };
    PointProfil* reperes[] = {&PointOrigine, &PointDirection, &DebutEchelle, &FinEchelle};
    if (n < 1 || n > 4) {
        return false;
    }
    // The checks below work on copies, so a refused move leaves both points of the line untouched.
    PointProfil& p = *reperes[n - 1];
    const PointProfil nouveau{p.x + dx, p.y + dy};
    if (!dedans(nouveau)) {
        return false;
    }
    if (n == 1) {
        const PointProfil direction{PointDirection.x + dx, PointDirection.y + dy};
        if (!dedans(direction)) {
            return false;
        }
        // Both points shift by the same amount, which keeps the line's slope and length.
        PointDirection = direction;
    } else if (n == 2 && nouveau == PointOrigine) {
        // On top of the origin, the direction point would no longer define a line. The scale ends
        // may meet, since MetresParPixel copes with that.
        return false;
    }
    p = nouveau;
    return true;
}

void ModeleProfil::DeplaceRepere(double vx, double vy, bool aligne)
{
    if (Saisie == 0) {
        return;
    }
    const double w = LargeurAff;
    const double h = HauteurAff;
    // Line handles stay 8 screen pixels inside the shown picture; the scale ends may go right up
    // to its border.
    if ((Saisie == 1 || Saisie == 2) && (vx < 8 || vy < 8 || vx > w - 8 || vy > h - 8)) {
        return;
    }
    if ((Saisie == 3 || Saisie == 4) && (vx < 0 || vy < 0 || vx > w || vy > h)) {
        return;
    }
    // The picture pixel under the pointer.
    const int x = std::clamp(static_cast<int>(std::floor(vx / Zoom)), 0, LimiteLargeur - 1);
    // A pointer exactly on the far border would give one pixel too many: at zoom 1, vy = 100 in a
    // picture 100 high is brought back to 99.
    const int y = std::clamp(static_cast<int>(std::floor(vy / Zoom)), 0, LimiteHauteur - 1);
    auto vertical = [](const PointProfil& a, const PointProfil& b) { return std::abs(a.y - b.y) > std::abs(a.x - b.x); };
    // Too close to its partner, the point stays put, but snapping still applies. With the moved
    // point at (80, 52) and the partner at (50, 50), the line is nearer to horizontal, so the
    // partner's y becomes 52. Equal differences count as horizontal.
    auto place = [&](PointProfil& bouge, PointProfil& partenaire) {
        if (std::abs(x - partenaire.x) + std::abs(y - partenaire.y) > Tolerance) {
            bouge = {x, y};
        }
        if (aligne) {
            vertical(bouge, partenaire) ? partenaire.x = bouge.x : partenaire.y = bouge.y;
        }
    };
    switch (Saisie) {
    case 1: {
        // The direction point follows; the move stops where it would leave the picture, so that
        // the line keeps its direction (a horizontal line dragged to the edge stays horizontal).
        const int dx = std::clamp(x - PointOrigine.x, -PointDirection.x, LimiteLargeur - 1 - PointDirection.x);
        // With the direction point at y = 80 in a picture 100 high, dy goes no further than 19.
        // The range includes 0, so the origin stops somewhere between its old place and the
        // pointer and stays in the picture too.
        const int dy = std::clamp(y - PointOrigine.y, -PointDirection.y, LimiteHauteur - 1 - PointDirection.y);
        PointOrigine = {PointOrigine.x + dx, PointOrigine.y + dy};
        PointDirection.x += dx;
        PointDirection.y += dy;
        if (aligne) {
            // Here the direction point gives way, not the origin being dragged.
            vertical(PointOrigine, PointDirection) ? PointDirection.x = PointOrigine.x : PointDirection.y = PointOrigine.y;
        }
        break;
    }
    // The direction point and the scale ends: the point moves when it stays clear of its partner;
    // snapping moves the partner (for the direction point, the origin).
    case 2: place(PointDirection, PointOrigine); break;
    case 3: place(DebutEchelle, FinEchelle); break;
    case 4: place(FinEchelle, DebutEchelle); break;
    default: break;
    }
}

ModeleProfil::Echelle ModeleProfil::AfficheEchelle() const
{
    const bool pixel = TypeEchelle == 1;
    const Mantisse m = FormatMantisse(pixel ? DimPixel : LongueurEchelle);
    return {pixel ? "Dimension du pixel" : "Longueur de l'échelle", m.texte, m.code};
}

void ModeleProfil::LitEchelle(const std::string& texte, int code, char separateur)
{
    // TypeEchelle chooses the field that receives the value, as it does in AfficheEchelle, so it
    // must be set before the text is read.
    const double v = LitNombreUnite(texte, code, separateur);
    (TypeEchelle == 1 ? DimPixel : LongueurEchelle) = v;
}

double ModeleProfil::MetresParPixel()
{
    if (TypeEchelle == 1) {
        return DimPixel;
    }
    // With the default 0.01 m and ends 60 pixels apart, a pixel measures about 1.67e-4 m. The
    // pixel-size mode above does not touch the remembered value.
    const double longueur = std::hypot(DebutEchelle.x - FinEchelle.x, DebutEchelle.y - FinEchelle.y);
    // A segment whose ends meet gives no scale: the last one stays.
    if (longueur > 0) {
        metresParPixel_ = LongueurEchelle / longueur;
    }
    return metresParPixel_;
}

double ModeleProfil::pasDistance()
{
    const double e = MetresParPixel();
    if (Parallele) {
        return e;
    }
    // One step of the index moves one pixel along the main axis and Pente, or 1 / Pente, across
    // it. A slope of 0.75 gives 1.25 e per step, a slope of 2 about 1.118 e. Pente is not 0 here,
    // because a level line has Parallele set; CalculeProfil must have set these fields first.
    return SelonX ? e * std::sqrt(1 + Pente * Pente) : e * std::sqrt(1 + 1 / (Pente * Pente));
}

void ModeleProfil::CalculeProfil()
{
    if (NomImage.empty()) {
        return;
    }
    // The sums are built with += and end up normalised in place, so a second run has to start from
    // zero.
    std::fill(intensite_.begin(), intensite_.end(), 0.0);
    std::fill(sature_.begin(), sature_.end(), 0);
    std::fill(lignes_.begin(), lignes_.end(), 0);
    // Tested before the rows, so two handles on the same point are read as a vertical line and the
    // slope's division by zero is avoided.
    if (PointDirection.x == PointOrigine.x) {
        SelonX = false;
        Parallele = true;
    } else if (PointDirection.y == PointOrigine.y) {
        SelonX = true;
        Parallele = true;
    } else {
        Pente = static_cast<double>(PointOrigine.y - PointDirection.y) / (PointOrigine.x - PointDirection.x);
        // Following the axis along which the line advances most gives one sample per pixel without
        // gaps. At exactly 45 degrees the line is followed along x.
        SelonX = std::fabs(Pente) <= 1;
        Parallele = false;
    }
    // The centre line goes first: it sets DebutProfil, FinProfil and the distances that the side
    // lines reuse. With Moyenne = 2, five lines are added up.
    LigneProfil(0);
    for (int k = 1; k <= Moyenne; ++k) {
        LigneProfil(k);
        LigneProfil(-k);
    }
    // Zeros at both ends go, and so do points where no line of the band is in the picture; each
    // point is the mean of the lines that are (a band running past the edge averages fewer).
    auto lignes = [&](int i) { return lignes_[static_cast<std::size_t>(i + kIndiceMax)]; };
    // Trimming stops at offset 0, so a black line that spans the origin shrinks to that one point.
    // Zeros between two lit points are kept.
    while (DebutProfil < 0 && (Intensite(DebutProfil) == 0 || lignes(DebutProfil) == 0)) {
        ++DebutProfil;
    }
    while (FinProfil > 0 && (Intensite(FinProfil) == 0 || lignes(FinProfil) == 0)) {
        --FinProfil;
    }
    for (int i = DebutProfil; i <= FinProfil; ++i) {
        // 765 is three channels of 255, so white gives 1: three white lines sum to 2295, divided
        // by 765 * 3. From here on Intensite holds a ratio, no longer a sum.
        Intensite(i) = lignes(i) > 0 ? Intensite(i) / (765.0 * lignes(i)) : 0.0;
    }
}

int ModeleProfil::LignesMin() const
{
    int n = 0;
    for (int i = DebutProfil; i <= FinProfil; ++i) {
        const int l = lignes_[static_cast<std::size_t>(i + kIndiceMax)];
        // The first point sets the minimum; starting from 0 would keep it at 0.
        n = i == DebutProfil ? l : std::min(n, l);
    }
    return n;
}

void ModeleProfil::LigneProfil(int k)
{
    const int m = Moyenne;
    // Side lines are shifted along the other axis, even for a sloped line, so the same offset i
    // has the same distance on the whole band.
    int x0 = SelonX ? PointOrigine.x : PointOrigine.x + k;
    int y0 = SelonX ? PointOrigine.y + k : PointOrigine.y;
    double s = 0;
    if (k == 0) {
        s = pasDistance();
        const int base = SelonX ? x0 : y0;
        const int limite = SelonX ? LimiteLargeur : LimiteHauteur;
        // The range stops m pixels short of the edges along the main axis. With a limit of 100,
        // the origin at 50 and m = 2, it runs from -48 to 48. With m = 0 it ends at 50, pixel 100,
        // which is outside; no line is counted there and CalculeProfil trims it.
        DebutProfil = m - base;
        FinProfil = limite - base - m;
        DebutProfil = std::clamp(DebutProfil, -kIndiceMax, kIndiceMax);
        FinProfil = std::clamp(FinProfil, -kIndiceMax, kIndiceMax);
    }
    const std::vector<double>& v = courbe();
    const ImageRvb& img = ImagePleine;
    // Both pictures are addressed with the same px and py, so the deep samples serve only when the
    // sizes agree.
    const bool profonde = !Profonde.vide() && Profonde.largeur == img.largeur && Profonde.hauteur == img.hauteur;
    const int s0 = seuilSature_[0];
    const int s1 = seuilSature_[1];
    const int s2 = seuilSature_[2];
    // One pass along the line; what a sample adds is chosen once, outside the loop.
    auto parcours = [&](auto ajoute) {
        for (int i = DebutProfil; i <= FinProfil; ++i) {
            int px = 0;
            int py = 0;
            if (SelonX) {
                px = x0 + i;
                py = y0 + (Parallele ? 0 : arrondi(i * Pente));
            } else {
                // Rounded as for shallow lines: the origin's column gets as many samples as the others.
                px = x0 + (Parallele ? 0 : arrondi(i / Pente));
                py = y0 + i;
            }
            const auto indice = static_cast<std::size_t>(i + kIndiceMax);
            if (px >= 0 && py >= 0 && px < img.largeur && py < img.hauteur) {
                ajoute(px, py, indice);
                // Counting the samples really read lets CalculeProfil divide by the right number
                // near the edges.
                ++lignes_[indice];
            }
            if (k == 0) {
                distance_[indice] = i * s;
            }
        }
    };
    auto ajouteAvec = [&](const auto* p, std::size_t indice, double valeur) {
        intensite_[indice] += valeur;
        // One channel at its threshold on one line of the band is enough to mark the point.
        if (p[0] >= s0 || p[1] >= s1 || p[2] >= s2) {
            sature_[indice] = 1;
        }
    };
    auto courbe3 = [&](const auto* p) {
        return v[static_cast<std::size_t>(p[0])] + v[static_cast<std::size_t>(p[1])] + v[static_cast<std::size_t>(p[2])];
    };
    if (profonde) {
        parcours([&](int px, int py, std::size_t indice) {
            const std::uint16_t* p = Profonde.pixel(px, py);
            ajouteAvec(p, indice, courbe3(p));
        });
    } else if (Lineaire) {
        parcours([&](int px, int py, std::size_t indice) {
            const std::uint8_t* p = img.pixel(px, py);
            ajouteAvec(p, indice, courbe3(p));
        });
    } else {
        parcours([&](int px, int py, std::size_t indice) {
            const std::uint8_t* p = img.pixel(px, py);
            // Without a curve, an 8-bit value is already on the 0..255 scale, so no table lookup
            // is needed.
            ajouteAvec(p, indice, static_cast<double>(p[0] + p[1] + p[2]));
        });
    }
}

const std::vector<double>& ModeleProfil::courbe()
{
    const bool profonde = !Profonde.vide();
    // Gamma counts as 0 while Lineaire is off, so changing it then does not rebuild the table.
    const double gamma = Lineaire ? Gamma : 0;
    if (courbe_.empty() || courbeProfonde_ != profonde || courbeLineaire_ != Lineaire || courbeGamma_ != gamma) {
        const int haut = profonde ? 65535 : 255;
        courbe_.assign(static_cast<std::size_t>(haut) + 1, 0.0);
        for (int n = 0; n <= haut; ++n) {
            const double c = static_cast<double>(n) / haut;
            // Deep samples land on the same scale as 8-bit ones, 65535 becoming 255, so the
            // divisor 765 serves both.
            courbe_[static_cast<std::size_t>(n)] = Lineaire ? lumiere(c, gamma) : 255.0 * c;
        }
        courbeProfonde_ = profonde;
        courbeLineaire_ = Lineaire;
        courbeGamma_ = gamma;
    }
    return courbe_;
}

void ModeleProfil::jugeSaturation()
{
    const bool profonde = !Profonde.vide();
    const int haut = profonde ? 65535 : 255;
    seuilSature_ = {haut, haut, haut};
    if (profonde || !AvecPertes) {
        return;
    }
    // A clipped area stands out at the top of each channel's histogram as a peak over 255 and the
    // few levels the coding spread it to; unclipped light thins out towards the top. The plateau
    // starts above the valley between the two.
    std::array<std::array<std::size_t, 256>, 3> histo{};
    const std::uint8_t* p = ImagePleine.rvb.data();
    for (std::size_t i = 0; i < ImagePleine.taille(); i += 3) {
        ++histo[0][p[i]];
        ++histo[1][p[i + 1]];
        ++histo[2][p[i + 2]];
    }
    for (std::size_t c = 0; c < 3; ++c) {
        const auto& h = histo[c];
        std::size_t creux = kPlateauJpeg;
        for (std::size_t v = kPlateauJpeg; v < 255; ++v) {
            // With <= the last of several equal levels wins. If the counts fall to their lowest at
            // 249 and rise from 250, the threshold is 250; if they keep falling up to 254, it is
            // 255.
            if (h[v] <= h[creux]) {
                creux = v;
            }
        }
        seuilSature_[c] = static_cast<int>(creux) + 1; // 255 when nothing rises again

    }
}

std::string ModeleProfil::JugementSaturation() const
{
    // The channels may have different thresholds; the text gives the lowest. Below 255 it can only
    // come from the JPEG search.
    const int seuil = std::min({seuilSature_[0], seuilSature_[1], seuilSature_[2]});
    if (seuil < 255) {
        return "une couleur y atteint " + std::to_string(seuil) + " ou plus, le plateau qu'un écrêtage laisse dans un JPEG "
            + "(au-dessus du creux du haut de l'histogramme)";
    }
    return "une couleur y atteint " + std::to_string(Profonde.vide() ? 255 : 65535);
}

int ModeleProfil::NombreSatures() const
{
    int n = 0;
    // A profile reduced to a single index counts as having no saturated point.
    for (int i = DebutProfil; i <= FinProfil && DebutProfil != FinProfil; ++i) {
        n += Sature(i);
    }
    return n;
}

TableOptique ModeleProfil::Table() const
{
    TableOptique t;
    // A single point without lines makes LignesMin 0 and leaves the table without rows; the
    // picture's name is still filled in.
    for (int i = DebutProfil; i <= FinProfil && LignesMin() > 0; ++i) {
        t.x.push_back(Distance(i));
        t.intensite.push_back(Intensite(i));
    }
    t.nomImage = NomImage;
    return t;
}

std::pair<PointProfil, PointProfil> ModeleProfil::LigneEntiere() const
{
    const int W = LimiteLargeur;
    const int H = LimiteHauteur;
    const PointProfil& a = PointOrigine;
    const PointProfil& b = PointDirection;
    if (a.x == b.x) {
        return {{a.x, 0}, {a.x, H}};
    }
    if (a.y == b.y) {
        return {{0, a.y}, {W, a.y}};
    }
    // Neither 0 nor infinite, since vertical and horizontal lines have returned above; the
    // division by p below relies on it.
    const double p = static_cast<double>(b.y - a.y) / (b.x - a.x);
    std::vector<std::pair<double, double>> bords;
    for (double x : {0.0, static_cast<double>(W)}) {
        const double y = a.y + p * (x - a.x);
        if (y >= 0 && y <= H) {
            bords.emplace_back(x, y);
        }
    }
    for (double y : {0.0, static_cast<double>(H)}) {
        const double x = a.x + (y - a.y) / p;
        if (x >= 0 && x <= W) {
            bords.emplace_back(x, y);
        }
    }
    if (bords.size() < 2) {
        return {a, b};
    }
    // A line through a corner is found twice, once per side. Sorted by x, the first and last
    // crossings are still the two ends: a diagonal of a 100 x 100 picture gives (0, 0) and (100,
    // 100). The ends therefore run from left to right, not from origin to direction.
    std::sort(bords.begin(), bords.end());
    return {{arrondi(bords.front().first), arrondi(bords.front().second)}, {arrondi(bords.back().first), arrondi(bords.back().second)}};
}

} // namespace movanu
