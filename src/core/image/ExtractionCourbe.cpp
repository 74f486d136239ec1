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


// How much of colour `fond + vers` a pixel holds when it is a blend of it with `fond` (an
// antialiased edge), or none when it is another colour (a curve, the grid, a label).
std::optional<double> partDuMelange(
    const std::array<std::uint8_t, 3>& c, const std::array<double, 3>& fond, const std::array<double, 3>& vers, double norme)
{
    double part = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        part += (c[k] - fond[k]) * vers[k];
    }
    part /= norme;
    double ecart = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        const double e = c[k] - fond[k] - part * vers[k];
        ecart += e * e;
    }
    if (ecart > 40.0 * 40.0) {
        return std::nullopt;
    }
    return part;
}

// The centre of a mark drawn in `couleur` within the box (x0, y0)-(x1, y1): its edges are blends of
// its colour and the background's (antialiasing), so each pixel counts for how much of the mark
// it holds; pixels of other colours (a curve, the grid across it) count for nothing. The background
// is the median colour of a ring around the box. None when nothing of the mark is found.
std::optional<PointCourbe> centreMarque(const ImageRvb& image, std::array<std::uint8_t, 3> couleur, int x0, int y0, int x1, int y1)
{
    constexpr int kMarge = 2;
    const int gauche = std::max(0, x0 - kMarge);
    const int droite = std::min(image.largeur - 1, x1 + kMarge);
    const int haut = std::max(0, y0 - kMarge);
    const int bas = std::min(image.hauteur - 1, y1 + kMarge);
    std::array<std::vector<int>, 3> anneau;
    for (int y = std::max(0, haut - 1); y <= std::min(image.hauteur - 1, bas + 1); ++y) {
        for (int x = std::max(0, gauche - 1); x <= std::min(image.largeur - 1, droite + 1); ++x) {
            if (x < gauche || x > droite || y < haut || y > bas) {
                const auto c = CouleurPixel(image, x, y);
                for (std::size_t k = 0; k < 3; ++k) {
                    anneau[k].push_back(c[k]);
                }
            }
        }
    }
    if (anneau[0].empty()) {
        return std::nullopt;
    }
    std::array<double, 3> fond{};
    for (std::size_t k = 0; k < 3; ++k) {
        auto& v = anneau[k];
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        fond[k] = v[v.size() / 2];
    }
    std::array<double, 3> vers{};
    double norme = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        vers[k] = couleur[k] - fond[k];
        norme += vers[k] * vers[k];
    }
    if (norme < 900) {
        return std::nullopt; // the mark's colour is the background's
    }
    double sw = 0, sx = 0, sy = 0;
    for (int y = haut; y <= bas; ++y) {
        for (int x = gauche; x <= droite; ++x) {
            const std::optional<double> part = partDuMelange(CouleurPixel(image, x, y), fond, vers, norme);
            if (!part) {
                continue; // another colour: not a blend of the mark's with the background
            }
            const double w = std::clamp(*part, 0.0, 1.0);
            sw += w;
            sx += w * x;
            sy += w * y;
        }
    }
    if (!(sw > 0)) {
        return std::nullopt;
    }
    return PointCourbe{sx / sw, sy / sw};
}

// The frame searched, ends included and within the picture (the whole picture by default): left,
// top, right, bottom.
std::array<int, 4> cadreDans(const ImageRvb& image, const ReglagesExtraction& r)
{
    const std::array<int, 4> c = r.cadre.value_or(std::array<int, 4>{0, 0, image.largeur - 1, image.hauteur - 1});
    return {std::clamp(std::min(c[0], c[2]), 0, image.largeur - 1), std::clamp(std::min(c[1], c[3]), 0, image.hauteur - 1),
        std::clamp(std::max(c[0], c[2]), 0, image.largeur - 1), std::clamp(std::max(c[1], c[3]), 0, image.hauteur - 1)};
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
    const std::array<int, 4> cadre = cadreDans(image, r);
    const int gauche = cadre[0]; // plain names: a lambda may take them
    const int haut = cadre[1];
    const int droite = cadre[2];
    const int bas = cadre[3];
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

CourbeExtraite ExtraitMarques(const ImageRvb& image, ReglagesExtraction r, std::array<int, 2> depart)
{
    if (image.largeur <= 0 || image.hauteur <= 0) {
        return {{}, "Pas d'image"};
    }
    const std::array<int, 4> cadre = cadreDans(image, r);
    const int gauche = cadre[0]; // plain names: a lambda may take them
    const int haut = cadre[1];
    const int droite = cadre[2];
    const int bas = cadre[3];
    r.tolerance = std::clamp(r.tolerance, 0, 255);
    r.couleur = CouleurPixel(image, depart[0], depart[1]);
    const Colonnes colonnes(image, r, haut, bas);
    const int largeur = droite - gauche + 1;
    const int hauteur = bas - haut + 1;
    // The paper: the median colour of the frame. A pixel is of a mark when it is the mark's colour,
    // or a blend of it with the paper holding at least 40 % of it (the thin antialiased lines of
    // error bars), and not another colour.
    std::array<double, 3> papier{};
    {
        std::array<std::vector<int>, 3> v;
        for (int y = haut; y <= bas; y += 3) {
            for (int x = gauche; x <= droite; x += 3) {
                const auto c = CouleurPixel(image, x, y);
                for (std::size_t k = 0; k < 3; ++k) {
                    v[k].push_back(c[k]);
                }
            }
        }
        for (std::size_t k = 0; k < 3; ++k) {
            std::nth_element(v[k].begin(), v[k].begin() + static_cast<std::ptrdiff_t>(v[k].size() / 2), v[k].end());
            papier[k] = v[k][v[k].size() / 2];
        }
    }
    std::array<double, 3> versMarque{};
    double normeMarque = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        versMarque[k] = r.couleur[k] - papier[k];
        normeMarque += versMarque[k] * versMarque[k];
    }
    auto deLaMarque = [&](int x, int y) {
        if (colonnes.proche(x, y)) {
            return true;
        }
        if (normeMarque < 900) {
            return false;
        }
        const std::optional<double> part = partDuMelange(CouleurPixel(image, x, y), papier, versMarque, normeMarque);
        return part && *part >= 0.4;
    };
    // Every drawing of the colour (pixels touching, diagonals included): its size and centre.
    struct Dessin {
        long pixels = 0;
        int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        double sx = 0, sy = 0;
    };
    std::vector<std::uint8_t> vu(static_cast<std::size_t>(largeur) * static_cast<std::size_t>(hauteur), 0);
    auto indice = [&](int x, int y) { return static_cast<std::size_t>(y - haut) * static_cast<std::size_t>(largeur) + static_cast<std::size_t>(x - gauche); };
    std::vector<Dessin> dessins;
    std::vector<std::pair<int, int>> pile;
    long pareils = 0;
    std::optional<std::size_t> clique;
    for (int y = haut; y <= bas; ++y) {
        for (int x = gauche; x <= droite; ++x) {
            if (vu[indice(x, y)] || !deLaMarque(x, y)) {
                continue;
            }
            Dessin d{0, x, x, y, y, 0, 0};
            bool contientClic = false;
            pile.assign(1, {x, y});
            vu[indice(x, y)] = 1;
            while (!pile.empty()) {
                const auto [px, py] = pile.back();
                pile.pop_back();
                ++d.pixels;
                d.sx += px;
                d.sy += py;
                d.x0 = std::min(d.x0, px);
                d.x1 = std::max(d.x1, px);
                d.y0 = std::min(d.y0, py);
                d.y1 = std::max(d.y1, py);
                contientClic = contientClic || (std::abs(px - depart[0]) <= 2 && std::abs(py - depart[1]) <= 2);
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int qx = px + dx;
                        const int qy = py + dy;
                        if (qx >= gauche && qx <= droite && qy >= haut && qy <= bas && !vu[indice(qx, qy)] && deLaMarque(qx, qy)) {
                            vu[indice(qx, qy)] = 1;
                            pile.emplace_back(qx, qy);
                        }
                    }
                }
            }
            pareils += d.pixels;
            if (contientClic && !clique) {
                clique = dessins.size();
            }
            dessins.push_back(d);
        }
    }
    if (5 * pareils > static_cast<long>(largeur) * hauteur) {
        return {{}, "Cette couleur est celle du fond, pas celle d'une courbe : cliquer sur la courbe elle-même"};
    }
    if (!clique) {
        return {{}, "Le point de départ n'est pas sur une marque"};
    }
    const Dessin& modele = dessins[*clique];
    const double l0 = modele.x1 - modele.x0 + 1;
    const int demi = static_cast<int>(l0 / 2);
    // The centre: of the whole drawing first, then twice of the square as wide as the mark around
    // it, which leaves out the ends of error bars and what touches them (a curve across a cap).
    auto centre = [&](const Dessin& d) {
        PointCourbe c = centreMarque(image, r.couleur, d.x0, d.y0, d.x1, d.y1)
                            .value_or(PointCourbe{d.sx / static_cast<double>(d.pixels), d.sy / static_cast<double>(d.pixels)});
        for (int passe = 0; passe < 2; ++passe) {
            const int cx = static_cast<int>(std::lround(c.x));
            const int cy = static_cast<int>(std::lround(c.y));
            c = centreMarque(image, r.couleur, cx - demi, cy - demi, cx + demi, cy + demi).value_or(c);
        }
        return c;
    };
    // The shape around the centre, a square as wide as the mark, against the clicked one's: a
    // cross, a circle, a square, a letter of a label differ there, whatever the error bars.
    const PointCourbe c0 = centre(modele);
    auto forme = [&](const PointCourbe& c) {
        std::vector<double> f;
        const int cx = static_cast<int>(std::lround(c.x));
        const int cy = static_cast<int>(std::lround(c.y));
        for (int dy = -demi; dy <= demi; ++dy) {
            for (int dx = -demi; dx <= demi; ++dx) {
                const int x = cx + dx;
                const int y = cy + dy;
                f.push_back(x >= gauche && x <= droite && y >= haut && y <= bas && deLaMarque(x, y) ? 1.0 : 0.0);
            }
        }
        return f;
    };
    const std::vector<double> f0 = forme(c0);
    auto ressemblance = [&](const std::vector<double>& f) {
        double ma = 0, mb = 0;
        for (std::size_t i = 0; i < f.size(); ++i) {
            ma += f0[i];
            mb += f[i];
        }
        ma /= static_cast<double>(f.size());
        mb /= static_cast<double>(f.size());
        double sab = 0, saa = 0, sbb = 0;
        for (std::size_t i = 0; i < f.size(); ++i) {
            sab += (f0[i] - ma) * (f[i] - mb);
            saa += (f0[i] - ma) * (f0[i] - ma);
            sbb += (f[i] - mb) * (f[i] - mb);
        }
        return saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : 0.0;
    };
    std::vector<PointCourbe> points;
    for (const Dessin& d : dessins) {
        const double l = d.x1 - d.x0 + 1;
        const double ratio = static_cast<double>(d.pixels) / static_cast<double>(modele.pixels);
        // About the same mark: its width (error bars change the height), its ink, its shape.
        if (l >= 0.6 * l0 && l <= 1.6 * l0 && ratio >= 0.3 && ratio <= 3) {
            const PointCourbe c = &d == &modele ? c0 : centre(d);
            if (&d == &modele || ressemblance(forme(c)) >= 0.6) {
                points.push_back(c);
            }
        }
    }
    std::sort(points.begin(), points.end(), [](const PointCourbe& a, const PointCourbe& b) { return a.x < b.x; });
    return {std::move(points), {}};
}

std::vector<std::pair<double, double>> ReechantillonneEnX(std::vector<std::pair<double, double>> valeurs, double pas)
{
    std::vector<std::pair<double, double>> r;
    std::sort(valeurs.begin(), valeurs.end());
    if (valeurs.empty() || !(pas > 0)) {
        return r;
    }
    const double premier = std::ceil(valeurs.front().first / pas - 1e-9);
    const double dernier = std::floor(valeurs.back().first / pas + 1e-9);
    std::size_t i = 0;
    for (double k = premier; k <= dernier; ++k) {
        const double x = k * pas;
        while (i + 1 < valeurs.size() && valeurs[i + 1].first < x) {
            ++i;
        }
        const auto& [xa, ya] = valeurs[i];
        const auto& [xb, yb] = valeurs[std::min(i + 1, valeurs.size() - 1)];
        const double y = xb > xa ? ya + (yb - ya) * (std::clamp(x, xa, xb) - xa) / (xb - xa) : ya;
        r.emplace_back(x, y);
    }
    return r;
}

} // namespace movanu
