#include "sound/Periodes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/Nombres.h"
#include "sound/Son.h"

namespace movanu {

namespace {

struct Passage {
    std::int32_t image; // first frame at or above zero
    double instant; // where the line between the two samples crosses zero, in frames
};

constexpr double kEcartMax = 0.20; // a period may differ this much from the median

std::vector<Passage> passagesMontants(const TTamponSon& son, std::int32_t debut, std::int32_t fin)
{
    const std::int64_t n = fin - debut + 1;
    double somme = 0;
    for (std::int32_t i = debut; i <= fin; ++i) {
        somme += son.gauche(i);
    }
    const double moyenne = somme / static_cast<double>(n);
    double carres = 0;
    for (std::int32_t i = debut; i <= fin; ++i) {
        const double v = son.gauche(i) - moyenne;
        carres += v * v;
    }
    const double h = 0.5 * std::sqrt(carres / static_cast<double>(n));
    std::vector<Passage> p;
    if (h <= 0) {
        return p; // silence
    }
    bool arme = false; // below -h since the last crossing
    std::int32_t dernierPassage = -1; // last rising zero crossing since armed
    double instant = 0;
    for (std::int32_t i = debut; i <= fin; ++i) {
        const double v = son.gauche(i) - moyenne;
        if (v <= -h) {
            arme = true;
            dernierPassage = -1;
        }
        if (!arme || i == debut) {
            continue;
        }
        const double avant = son.gauche(i - 1) - moyenne;
        if (avant < 0 && v >= 0) {
            dernierPassage = i;
            instant = (i - 1) + avant / (avant - v);
        }
        if (v >= h && dernierPassage >= 0) {
            p.push_back({dernierPassage, instant});
            arme = false;
            dernierPassage = -1;
        }
    }
    return p;
}

bool reguliers(const std::vector<Passage>& p)
{
    std::vector<double> periodes;
    for (std::size_t i = 1; i < p.size(); ++i) {
        periodes.push_back(p[i].instant - p[i - 1].instant);
    }
    std::vector<double> triees = periodes;
    std::nth_element(triees.begin(), triees.begin() + static_cast<std::ptrdiff_t>(triees.size() / 2), triees.end());
    const double mediane = triees[triees.size() / 2];
    return std::all_of(periodes.begin(), periodes.end(), [&](double t) { return std::abs(t - mediane) <= kEcartMax * mediane; });
}

} // namespace

Periodes CalePassagesParZero(
    const TTamponSon& son, std::int32_t NbEchantillons, std::uint32_t Fech, std::int32_t debut, std::int32_t fin)
{
    Periodes r;
    debut = std::max<std::int32_t>(0, std::min(debut, fin));
    fin = std::min<std::int32_t>(NbEchantillons - 1, std::max(debut, fin));
    if (Fech == 0 || fin - debut < 2) {
        return r;
    }
    const std::vector<Passage> p = passagesMontants(son, debut, fin);
    if (p.size() < 2) {
        return r;
    }
    if (!reguliers(p)) {
        r.issue = IssuePeriodes::NonPeriodique;
        return r;
    }
    r.trouve = true;
    r.issue = IssuePeriodes::Trouve;
    r.debut = p.front().image;
    r.fin = p.back().image;
    r.nombre = static_cast<int>(p.size() - 1);
    r.frequence = r.nombre * static_cast<double>(Fech) / (p.back().instant - p.front().instant);
    return r;
}

std::string TextePeriodes(const Periodes& p)
{
    switch (p.issue) {
    case IssuePeriodes::AucunPassage: return "Aucun passage par zéro : pas de période à mesurer dans la sélection";
    case IssuePeriodes::NonPeriodique: return "Signal non périodique : pas de fréquence à mesurer dans la sélection";
    case IssuePeriodes::Trouve: break;
    }
    return std::to_string(p.nombre) + (p.nombre > 1 ? " périodes" : " période") + " entre les curseurs : "
        + FormatUnite(p.frequence, "Hz");
}

} // namespace movanu
