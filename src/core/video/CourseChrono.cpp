#include "video/CourseChrono.h"

#include <algorithm>

namespace movanu {

CourseChrono::CourseChrono(const ImageRvb& fond, int zoom, std::optional<PointPixel> cible)
    : zoom_(std::max(zoom, 1))
    , cible_(cible)
    , chrono_(Agrandit(fond, std::max(zoom, 1)))
{
    if (cible_) {
        CouleurCible = CouleurMoyenne(chrono_.Fond(), cible_->x, cible_->y);
    }
}

void CourseChrono::Debut(ModeleVideo& m, double origineTemps) const
{
    m.OrigineTemps = origineTemps;
    m.PointCourant = 1;
    m.NbreLignes = 1;
    m.NbrePoints = 1;
    m.OrigineMobile = false;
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
    if (!trouvee || !m || m->NbreLignes >= kLignesMax) {
        return false;
    }
    const CibleAffinee a = chrono_.Affine(vue, *trouvee, CouleurCible, trouvee->distance + 16);
    Derniere = a;
    const auto r = static_cast<std::size_t>(m->NbreLignes);
    m->Points[2][r] = {a.brute.x / zoom_, a.brute.y / zoom_};
    m->Points[1][r] = {a.centre.x / zoom_, a.centre.y / zoom_};
    m->Points[0][r] = {m->OrigineX, m->OrigineY};
    m->Temps[r] = temps;
    ++m->NbreLignes;
    return true;
}

} // namespace movanu
