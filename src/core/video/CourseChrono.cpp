/*
 * Follows a target from frame to frame while the frames are composed into one picture, and turns
 * each find into a row of the measurement. The constructor takes the target's colour and area as
 * references, Debut sets the model up for one mobile, then each Pas hands the last row's point to
 * the search, refines the find and appends a row. The search works in magnified pixels, and
 * versFilm brings its results back to the film's. Pas keeps the count of misses that PerdueDepuis
 * reads.
 */
#include "video/CourseChrono.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace movanu {

CourseChrono::CourseChrono(
    const ImageRvb& premiere, const ImageRvb& fond, int zoom, std::optional<PointPixel> cible, bool sousPixel)
    : zoom_(std::max(zoom, 1))
    , sousPixel_(sousPixel)
    , cible_(cible)
    , chrono_(Agrandit(premiere, zoom_), Agrandit(fond, zoom_))
{
    if (cible_) {
        CouleurCible = CouleurMoyenne(chrono_.Image(), cible_->x, cible_->y);
        aireReference_ = chrono_.Affine(chrono_.Image(), CibleTrouvee{*cible_, 0}, CouleurCible).aire;
    }
}

void CourseChrono::Debut(ModeleVideo& m, double origineTemps) const
{
    m.OrigineTemps = origineTemps;
    m.PointCourant = 1;
    m.NbreLignes = 1;
    m.NbrePoints = 1;
    m.OrigineMobile = false;
    m.PositionsFines = sousPixel_ && cible_.has_value();
    if (m.PositionsFines) {
        // Row 0 is the target clicked, refined on its own frame like the others.
        const CibleAffinee a = chrono_.Affine(chrono_.Image(), CibleTrouvee{*cible_, 0}, CouleurCible);
        m.Fines[0] = versFilm(a);
    }
}

PositionFine CourseChrono::versFilm(const CibleAffinee& a, double masquee) const
{
    // At zoom 2, film pixel 5 covers magnified pixels 10 and 11: their middle, 10.5, gives (10.5 +
    // 0.5) / 2 - 0.5 = 5.
    const double z = zoom_;
    auto centieme = [](double v) { return std::round(v * 100) / 100; }; // as sent
    const double sigma = std::hypot(a.ecartType, masquee);
    return {centieme((a.xFin + 0.5) / z - 0.5), centieme((a.yFin + 0.5) / z - 0.5), centieme(sigma / z)};
}

double CourseChrono::incertitudeMasquee(const CibleAffinee& a) const
{
    if (!(aireReference_ > 0) || !(a.aire > 0)) {
        return 0;
    }
    const double cachee = 1 - a.aire / aireReference_;
    if (cachee <= 0.02) {
        return 0;
    }
    const double rayon = std::sqrt(aireReference_ / std::numbers::pi);
    // With a reference area of 314 (radius about 10) and 157 still seen, half is hidden: 0.5 * 10
    // * 0.5 / 0.5 = 5 magnified pixels.
    return 0.5 * rayon * cachee / (1 - cachee);
}

std::optional<double> CourseChrono::PerdueDepuis() const
{
    if (!cible_ || manquantes_ < kManquantesPerte) {
        return std::nullopt;
    }
    return tempsPremiereManquante_;
}

bool CourseChrono::Pas(const ImageRvb& image, double temps, ModeleVideo* m)
{
    const ImageRvb agrandie = zoom_ > 1 ? Agrandit(image, zoom_) : ImageRvb();
    const ImageRvb& vue = zoom_ > 1 ? agrandie : image;
    std::optional<RechercheCible> recherche;
    if (cible_ && m && m->NbreLignes >= 1) {
        const PointPixel dernier = m->Points[1][static_cast<std::size_t>(m->NbreLignes - 1)];
        recherche = RechercheCible{{dernier.x * zoom_, dernier.y * zoom_}, CouleurCible};
    }
    const std::optional<CibleTrouvee> trouvee = chrono_.Compose(vue, recherche);
    if (cible_ && m) {
        // The increment sits in the test so that each miss counts while only the first of a series
        // sets the time; a full table does not stop this count.
        if (!trouvee && manquantes_++ == 0) {
            tempsPremiereManquante_ = temps;
        } else if (trouvee) {
            manquantes_ = 0;
        }
    }
    if (!trouvee || !m || m->NbreLignes >= kLignesMax) {
        return false;
    }
    const CibleAffinee a = chrono_.Affine(vue, *trouvee, CouleurCible);
    Derniere = a;
    // Raised before incertitudeMasquee reads it, so the hidden share cannot be negative.
    aireReference_ = std::max(aireReference_, a.aire);
    const auto r = static_cast<std::size_t>(m->NbreLignes);
    m->Points[2][r] = {a.brute.x / zoom_, a.brute.y / zoom_};
    // Whole pixels: the film pixel nearest the target's centroid (a box's ends halved would lean
    // half a pixel up and left).
    const PositionFine f = versFilm(a);
    m->Points[1][r] = {static_cast<int>(std::lround(f.x)), static_cast<int>(std::lround(f.y))};
    m->Points[0][r] = {m->OrigineX, m->OrigineY};
    m->Temps[r] = temps;
    if (m->PositionsFines) {
        m->Fines[r] = versFilm(a, incertitudeMasquee(a));
    }
    ++m->NbreLignes;
    return true;
}

} // namespace movanu
