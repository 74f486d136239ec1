#include "image/ExtractionCourbe.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace movanu {

namespace {

struct Troncon {
    int debut = 0; // rows, ends included
    int fin = 0;
    double centre() const { return (debut + fin) / 2.0; }
};

// Distance in rows between a stretch and the row span followed so far (0 when they touch).
int ecart(const Troncon& t, const Troncon& suivi)
{
    if (t.fin < suivi.debut) {
        return suivi.debut - t.fin;
    }
    if (t.debut > suivi.fin) {
        return t.debut - suivi.fin;
    }
    return 0;
}

class Colonnes {
public:
    Colonnes(const ImageRvb& image, const ReglagesExtraction& r, int haut, int bas)
        : image_(image)
        , r_(r)
        , haut_(haut)
        , bas_(bas)
    { }

    // The stretches of the colour in column x; one-pixel breaks (antialiasing) do not cut them.
    std::vector<Troncon> troncons(int x) const
    {
        std::vector<Troncon> t;
        for (int y = haut_; y <= bas_; ++y) {
            if (!proche(x, y)) {
                continue;
            }
            if (!t.empty() && y - t.back().fin <= 2) {
                t.back().fin = y;
            } else {
                t.push_back({y, y});
            }
        }
        return t;
    }

    // The mean row of the colour's pixels within a stretch.
    double moyenne(int x, const Troncon& t) const
    {
        double somme = 0;
        int n = 0;
        for (int y = t.debut; y <= t.fin; ++y) {
            if (proche(x, y)) {
                somme += y;
                ++n;
            }
        }
        return n > 0 ? somme / n : t.centre();
    }

    bool proche(int x, int y) const
    {
        const std::uint8_t* p = &image_.rvb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.largeur)
                                                + static_cast<std::size_t>(x))
            * 3];
        for (int k = 0; k < 3; ++k) {
            if (std::abs(static_cast<int>(p[k]) - static_cast<int>(r_.couleur[static_cast<std::size_t>(k)])) > r_.tolerance) {
                return false;
            }
        }
        return true;
    }

private:
    const ImageRvb& image_;
    const ReglagesExtraction& r_;
    int haut_;
    int bas_;
};

} // namespace

std::array<std::uint8_t, 3> CouleurPixel(const ImageRvb& image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.largeur || y >= image.hauteur) {
        return {0, 0, 0};
    }
    const std::uint8_t* p
        = &image.rvb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.largeur) + static_cast<std::size_t>(x)) * 3];
    return {p[0], p[1], p[2]};
}

CourbeExtraite ExtraitCourbe(const ImageRvb& image, ReglagesExtraction r, std::optional<std::array<int, 2>> depart)
{
    if (image.largeur <= 0 || image.hauteur <= 0) {
        return {{}, "Pas d'image"};
    }
    std::array<int, 4> cadre = r.cadre.value_or(std::array<int, 4>{0, 0, image.largeur - 1, image.hauteur - 1});
    const int gauche = std::clamp(std::min(cadre[0], cadre[2]), 0, image.largeur - 1);
    const int droite = std::clamp(std::max(cadre[0], cadre[2]), 0, image.largeur - 1);
    const int haut = std::clamp(std::min(cadre[1], cadre[3]), 0, image.hauteur - 1);
    const int bas = std::clamp(std::max(cadre[1], cadre[3]), 0, image.hauteur - 1);
    r.pas = std::max(1, r.pas);
    r.tolerance = std::clamp(r.tolerance, 0, 255);
    if (depart) {
        r.couleur = CouleurPixel(image, (*depart)[0], (*depart)[1]);
    }
    const Colonnes colonnes(image, r, haut, bas);
    {
        long pareils = 0;
        long vus = 0;
        for (int y = haut; y <= bas; y += 3) {
            for (int x = gauche; x <= droite; x += 3) {
                pareils += colonnes.proche(x, y);
                ++vus;
            }
        }
        if (5 * pareils > vus) {
            return {{}, "Cette couleur est celle du fond, pas celle d'une courbe : cliquer sur la courbe elle-même"};
        }
    }

    // Where to start: the stretch holding the pixel given, or the first stretch from the left.
    int x0 = -1;
    Troncon t0;
    if (depart) {
        x0 = std::clamp((*depart)[0], gauche, droite);
        const int y = (*depart)[1];
        bool trouve = false;
        for (const Troncon& t : colonnes.troncons(x0)) {
            if (!trouve || ecart(t, {y, y}) < ecart(t0, {y, y})) {
                t0 = t;
                trouve = true;
            }
        }
        if (!trouve || ecart(t0, {y, y}) > 2) {
            return {{}, "Le point de départ n'est pas dans le cadre des axes"};
        }
    } else {
        for (int x = gauche; x <= droite && x0 < 0; ++x) {
            const auto t = colonnes.troncons(x);
            if (!t.empty()) {
                x0 = x;
                t0 = t.front();
            }
        }
        if (x0 < 0) {
            return {{}, "Aucun pixel de cette couleur dans le cadre des axes"};
        }
    }

    std::vector<PointCourbe> points;
    std::vector<int> epaisseurs; // of the stretch each point comes from
    // Outwards from the start, each way: the stretch nearest the one followed, within a reach that
    // grows with the columns skipped since the last one found.
    for (const int sens : {-1, 1}) {
        Troncon suivi = t0;
        int sautees = 0;
        std::vector<PointCourbe> cote;
        std::vector<int> epaisseursCote;
        for (int x = sens < 0 ? x0 - 1 : x0; x >= gauche && x <= droite; x += sens) {
            const auto t = colonnes.troncons(x);
            const Troncon* meilleur = nullptr;
            for (const Troncon& c : t) {
                if (!meilleur || ecart(c, suivi) < ecart(*meilleur, suivi)) {
                    meilleur = &c;
                }
            }
            if (!meilleur || ecart(*meilleur, suivi) > 3 + 2 * sautees) {
                ++sautees;
                continue;
            }
            suivi = *meilleur;
            sautees = 0;
            if ((x - x0) % r.pas == 0) {
                cote.push_back({static_cast<double>(x), colonnes.moyenne(x, *meilleur)});
                epaisseursCote.push_back(meilleur->fin - meilleur->debut + 1);
            }
        }
        if (sens < 0) {
            points.insert(points.end(), cote.rbegin(), cote.rend());
            epaisseurs.insert(epaisseurs.end(), epaisseursCote.rbegin(), epaisseursCote.rend());
        } else {
            points.insert(points.end(), cote.begin(), cote.end());
            epaisseurs.insert(epaisseurs.end(), epaisseursCote.begin(), epaisseursCote.end());
        }
    }
    // Where another curve is drawn over this one, the stretch left is thinner than the line and its
    // middle is not the curve's: such columns are skipped, as gaps are. The line's own thickness is
    // that of its flattest parts (a sloping line crosses a column over more rows).
    if (points.size() >= 5) {
        std::vector<int> triees = epaisseurs;
        const auto rang = static_cast<std::ptrdiff_t>(triees.size() / 10);
        std::nth_element(triees.begin(), triees.begin() + rang, triees.end());
        const int ligne = triees[static_cast<std::size_t>(rang)];
        std::vector<PointCourbe> gardes;
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (10 * epaisseurs[i] >= 7 * ligne) {
                gardes.push_back(points[i]);
            }
        }
        points = std::move(gardes);
    }
    return {std::move(points), {}};
}

} // namespace movanu
