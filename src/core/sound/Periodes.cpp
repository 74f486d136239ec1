#include "sound/Periodes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "common/Nombres.h"
#include "sound/Son.h"

namespace movanu {

namespace {

struct Passage {
    std::int32_t image; // first frame at or above zero
    double instant; // where the line between the two samples crosses zero, in frames
};

std::vector<Passage> passagesMontants(const TTamponSon& son, std::int32_t n)
{
    int crete = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        crete = std::max(crete, std::abs(son.gauche(i)));
    }
    const int seuil = std::max(1, crete / 20);
    std::vector<Passage> p;
    bool arme = false; // the signal went below -seuil since the last crossing
    for (std::int32_t i = 0; i < n; ++i) {
        const int v = son.gauche(i);
        if (v <= -seuil) {
            arme = true;
        }
        if (arme && i > 0 && v >= 0) {
            const int avant = son.gauche(i - 1);
            if (avant < 0) {
                p.push_back({i, (i - 1) + static_cast<double>(avant) / (avant - v)});
                arme = false;
            }
        }
    }
    return p;
}

std::size_t plusProche(const std::vector<Passage>& p, std::int32_t image)
{
    auto it = std::lower_bound(p.begin(), p.end(), image, [](const Passage& a, std::int32_t b) { return a.image < b; });
    if (it == p.end()) {
        return p.size() - 1;
    }
    if (it != p.begin() && image - (it - 1)->image <= it->image - image) {
        --it;
    }
    return static_cast<std::size_t>(it - p.begin());
}

} // namespace

Periodes CalePassagesParZero(
    const TTamponSon& son, std::int32_t NbEchantillons, std::uint32_t Fech, std::int32_t debut, std::int32_t fin)
{
    Periodes r;
    const std::vector<Passage> p = passagesMontants(son, NbEchantillons);
    if (p.size() < 2 || Fech == 0) {
        return r;
    }
    std::size_t a = plusProche(p, std::min(debut, fin));
    std::size_t b = plusProche(p, std::max(debut, fin));
    if (b == a) {
        if (a + 1 < p.size()) {
            ++b;
        } else {
            --a;
        }
    }
    r.trouve = true;
    r.debut = p[a].image;
    r.fin = p[b].image;
    r.nombre = static_cast<int>(b - a);
    r.frequence = r.nombre * static_cast<double>(Fech) / (p[b].instant - p[a].instant);
    return r;
}

std::string TextePeriodes(const Periodes& p)
{
    if (!p.trouve) {
        return "Aucun passage par zéro : pas de période à mesurer dans ce son";
    }
    return std::to_string(p.nombre) + (p.nombre > 1 ? " périodes" : " période") + " entre les curseurs : "
        + FormatUnite(p.frequence, "Hz");
}

} // namespace movanu
