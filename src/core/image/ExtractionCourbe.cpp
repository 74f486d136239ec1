#include "image/ExtractionCourbe.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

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


// Points followed one way from the start: each column's stretch of the colour where the curve, as
// drawn so far, leads (a line through its last points), within a reach that grows with the columns
// skipped; a stretch much thicker than the line there (an axis, a crossing, a legend's box) is
// skipped as a gap is. Past `sautMax` columns without the curve, it has ended that way: nothing
// beyond is taken for it (a mark, a label, another curve).
struct Suite {
    std::vector<PointCourbe> points;
    std::vector<int> epaisseurs;
};

Suite suit(const Colonnes& colonnes, int x0, const Troncon& t0, int sens, int limite, int sautMax)
{
    Suite s;
    constexpr std::size_t kAppui = 10; // points the direction is taken from
    std::vector<double> lignes; // the line's own thickness at each point (across it)
    Troncon suivi = t0;
    int sautees = 0;
    for (int x = x0; sens < 0 ? x >= limite : x <= limite; x += sens) {
        // Where the curve leads: the least-squares line through its last points.
        double prevu = suivi.centre();
        double pente = 0;
        const std::size_t n = std::min(kAppui, s.points.size());
        if (n >= 3) {
            double mx = 0, my = 0;
            for (std::size_t i = s.points.size() - n; i < s.points.size(); ++i) {
                mx += s.points[i].x;
                my += s.points[i].y;
            }
            mx /= static_cast<double>(n);
            my /= static_cast<double>(n);
            double sxy = 0, sxx = 0;
            for (std::size_t i = s.points.size() - n; i < s.points.size(); ++i) {
                sxy += (s.points[i].x - mx) * (s.points[i].y - my);
                sxx += (s.points[i].x - mx) * (s.points[i].x - mx);
            }
            pente = sxx > 0 ? sxy / sxx : 0;
            prevu = my + pente * (x - mx);
        }
        const double travers = std::sqrt(1 + pente * pente);
        double ligne = static_cast<double>(t0.fin - t0.debut + 1);
        if (!lignes.empty()) {
            std::vector<double> l(lignes.end() - static_cast<std::ptrdiff_t>(std::min<std::size_t>(lignes.size(), 40)), lignes.end());
            std::nth_element(l.begin(), l.begin() + static_cast<std::ptrdiff_t>(l.size() / 2), l.end());
            ligne = l[l.size() / 2];
        }
        const double portee = n >= 3 ? 3 + 0.25 * sautees + 0.015 * sautees * sautees + 0.5 * ligne * travers : 3.0 + 2 * sautees;
        const Troncon* meilleur = nullptr;
        double distanceMeilleur = 0;
        const std::vector<Troncon> candidats = colonnes.troncons(x);
        for (const Troncon& c : candidats) {
            const double d = std::max({0.0, c.debut - prevu, prevu - c.fin});
            const bool epais = n >= 3 && c.fin - c.debut + 1 > 1.35 * ligne * travers + 1;
            if (!epais && d <= portee && (!meilleur || d < distanceMeilleur)) {
                meilleur = &c;
                distanceMeilleur = d;
            }
        }
        if (!meilleur) {
            if (++sautees > sautMax) {
                break;
            }
            continue;
        }
        suivi = *meilleur;
        sautees = 0;
        const int epaisseur = meilleur->fin - meilleur->debut + 1;
        s.points.push_back({static_cast<double>(x), colonnes.moyenne(x, *meilleur)});
        s.epaisseurs.push_back(epaisseur);
        lignes.push_back(epaisseur / travers);
    }
    return s;
}

// The colour's longest curve in the frame: stretches of neighbouring columns that touch make one
// drawing; the one over the most columns is the curve (a label's edge, a mark, a legend sample
// are short). Its stretch in its middle column, or none.
std::optional<std::pair<int, Troncon>> plusLongueCourbe(const Colonnes& colonnes, int gauche, int droite)
{
    std::vector<int> parent;
    std::vector<std::pair<int, Troncon>> troncons; // column, stretch
    auto racine = [&](int i) {
        while (parent[static_cast<std::size_t>(i)] != i) {
            parent[static_cast<std::size_t>(i)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(i)])];
            i = parent[static_cast<std::size_t>(i)];
        }
        return i;
    };
    std::size_t debutPrecedente = 0;
    for (int x = gauche; x <= droite; ++x) {
        const std::size_t debutColonne = troncons.size();
        for (const Troncon& t : colonnes.troncons(x)) {
            const int id = static_cast<int>(troncons.size());
            troncons.emplace_back(x, t);
            parent.push_back(id);
            for (std::size_t j = debutPrecedente; j < debutColonne; ++j) {
                if (troncons[j].first == x - 1 && ecart(t, troncons[j].second) <= 1) {
                    parent[static_cast<std::size_t>(racine(id))] = racine(static_cast<int>(j));
                }
            }
        }
        debutPrecedente = debutColonne;
    }
    if (troncons.empty()) {
        return std::nullopt;
    }
    // Columns per drawing (its stretches come column by column), and its first and last column.
    std::vector<int> colonnesParDessin(troncons.size(), 0);
    std::vector<int> derniere(troncons.size(), -1);
    std::vector<int> premiere(troncons.size(), -1);
    for (std::size_t i = 0; i < troncons.size(); ++i) {
        const auto r = static_cast<std::size_t>(racine(static_cast<int>(i)));
        if (derniere[r] != troncons[i].first) {
            ++colonnesParDessin[r];
            derniere[r] = troncons[i].first;
            if (premiere[r] < 0) {
                premiere[r] = troncons[i].first;
            }
        }
    }
    const auto meilleur = static_cast<std::size_t>(std::max_element(colonnesParDessin.begin(), colonnesParDessin.end()) - colonnesParDessin.begin());
    const int milieu = (premiere[meilleur] + derniere[meilleur]) / 2;
    std::optional<std::pair<int, Troncon>> r;
    for (std::size_t i = 0; i < troncons.size(); ++i) {
        if (static_cast<std::size_t>(racine(static_cast<int>(i))) == meilleur && troncons[i].first >= milieu) {
            r = troncons[i];
            break;
        }
    }
    return r;
}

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

    // Where to start: the stretch holding the pixel given, or the middle of the colour's longest
    // curve in the frame.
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
        const auto debut = plusLongueCourbe(colonnes, gauche, droite);
        if (!debut) {
            return {{}, "Aucun pixel de cette couleur dans le cadre des axes"};
        }
        x0 = debut->first;
        t0 = debut->second;
    }

    std::vector<PointCourbe> points;
    std::vector<int> epaisseurs; // of the stretch each point comes from
    const int sautMax = std::max(8, (droite - gauche + 1) / 20);
    for (const int sens : {-1, 1}) {
        Suite suite = suit(colonnes, x0, t0, sens, sens < 0 ? gauche : droite, sautMax);
        if (sens < 0) {
            if (!suite.points.empty() && static_cast<int>(suite.points.front().x) == x0) {
                suite.points.erase(suite.points.begin()); // the start column goes with the other way
                suite.epaisseurs.erase(suite.epaisseurs.begin());
            }
            points.insert(points.end(), suite.points.rbegin(), suite.points.rend());
            epaisseurs.insert(epaisseurs.end(), suite.epaisseurs.rbegin(), suite.epaisseurs.rend());
        } else {
            points.insert(points.end(), suite.points.begin(), suite.points.end());
            epaisseurs.insert(epaisseurs.end(), suite.epaisseurs.begin(), suite.epaisseurs.end());
        }
    }
    if (r.pas > 1) {
        std::vector<PointCourbe> gardes;
        std::vector<int> ep;
        for (std::size_t i = 0; i < points.size(); ++i) {
            if ((static_cast<int>(points[i].x) - gauche) % r.pas == 0) { // columns counted from the frame's left
                gardes.push_back(points[i]);
                ep.push_back(epaisseurs[i]);
            }
        }
        points = std::move(gardes);
        epaisseurs = std::move(ep);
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
