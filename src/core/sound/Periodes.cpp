#include "sound/Periodes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/Nombres.h"
#include "sound/Hauteur.h"
#include "sound/Son.h"

namespace movanu {

namespace {

struct Passage {
    std::int32_t image; // first frame at or above zero
    double instant; // where the line between the two samples crosses zero, in frames
};

constexpr double kEcartMax = 0.20; // a period may differ this much from the median

// The fundamental alone, without shifting it in time: a band-pass biquad (peak gain 1, Q 2, so
// a vibrato or a slow glide stays inside) run forwards then backwards. Each end is extended by
// the signal one whole number of periods away (about five periods' worth), so that the filter
// starts up outside the stretch on what the sound was doing there.
std::vector<double> fondamentale(const std::vector<double>& x, double f0, double fe)
{
    const double w0 = 2 * M_PI * f0 / fe;
    const double alpha = std::sin(w0) / (2 * 2.0);
    const double a0 = 1 + alpha;
    const double b0 = alpha / a0;
    const double b2 = -alpha / a0;
    const double a1 = -2 * std::cos(w0) / a0;
    const double a2 = (1 - alpha) / a0;
    const std::size_t n = x.size();
    const double periode = fe / f0;
    double periodes = 5;
    while (periodes > 1 && std::round(periodes * periode) >= static_cast<double>(n)) {
        --periodes;
    }
    const auto decalage = static_cast<std::size_t>(std::round(periodes * periode));
    const std::size_t bord = decalage < n ? decalage : 0;
    std::vector<double> y;
    y.reserve(n + 2 * bord);
    for (std::size_t k = bord; k >= 1; --k) {
        y.push_back(x[decalage - k]); // x[-k], a whole number of periods later
    }
    y.insert(y.end(), x.begin(), x.end());
    for (std::size_t k = 0; k < bord; ++k) {
        y.push_back(x[n - decalage + k]); // x[n + k], as many periods earlier
    }
    auto passe = [&](auto debutIt, auto finIt) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (auto it = debutIt; it != finIt; ++it) {
            const double v = *it;
            const double r = b0 * v + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = v;
            y2 = y1;
            y1 = r;
            *it = r;
        }
    };
    passe(y.begin(), y.end());
    passe(y.rbegin(), y.rend());
    return {y.begin() + static_cast<std::ptrdiff_t>(bord), y.begin() + static_cast<std::ptrdiff_t>(bord + n)};
}

// Rising crossings of the filtered fundamental: from below -h to +h, h being half the RMS level
// over the period around each sample, so that a decaying note keeps its crossings to the end.
std::vector<Passage> passagesMontants(const std::vector<double>& y, std::int32_t origine, double periode)
{
    const std::size_t n = y.size();
    std::vector<double> cumul(n + 1, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        cumul[i + 1] = cumul[i] + y[i] * y[i];
    }
    const auto demi = static_cast<std::size_t>(std::max(1.0, std::round(periode / 2)));
    auto seuil = [&](std::size_t i) {
        const std::size_t a = i > demi ? i - demi : 0;
        const std::size_t b = std::min(n, i + demi + 1);
        return 0.5 * std::sqrt((cumul[b] - cumul[a]) / static_cast<double>(b - a));
    };
    std::vector<Passage> p;
    bool arme = false; // below -h since the last crossing
    std::int64_t dernierPassage = -1; // last rising zero crossing since armed
    double instant = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double h = seuil(i);
        const double v = y[i];
        if (h <= 0) {
            continue;
        }
        if (v <= -h) {
            arme = true;
            dernierPassage = -1;
        }
        if (!arme || i == 0) {
            continue;
        }
        const double avant = y[i - 1];
        if (avant < 0 && v >= 0) {
            dernierPassage = static_cast<std::int64_t>(i);
            instant = static_cast<double>(i - 1) + avant / (avant - v);
        }
        if (v >= h && dernierPassage >= 0) {
            p.push_back({origine + static_cast<std::int32_t>(dernierPassage), origine + instant});
            arme = false;
            dernierPassage = -1;
        }
    }
    return p;
}

// Each period within 20 % of the median of its neighbours (three on each side), so that a held
// note with vibrato or a slow glide passes while a missed or an extra crossing does not. A first or
// last period that breaks the rule is the filter's edge: those crossings are dropped first.
bool reguliers(std::vector<Passage>& p)
{
    auto periode = [&](std::size_t k) { return p[k + 1].instant - p[k].instant; };
    auto ecarte = [&](std::size_t k) {
        const std::size_t nb = p.size() - 1;
        const std::size_t a = k >= 3 ? k - 3 : 0;
        const std::size_t b = std::min(nb, k + 4);
        std::vector<double> voisines;
        for (std::size_t i = a; i < b; ++i) {
            voisines.push_back(periode(i));
        }
        std::nth_element(voisines.begin(), voisines.begin() + static_cast<std::ptrdiff_t>(voisines.size() / 2), voisines.end());
        const double mediane = voisines[voisines.size() / 2];
        return std::abs(periode(k) - mediane) > kEcartMax * mediane;
    };
    while (p.size() > 3 && ecarte(0)) {
        p.erase(p.begin());
    }
    while (p.size() > 3 && ecarte(p.size() - 2)) {
        p.pop_back();
    }
    for (std::size_t k = 0; k + 1 < p.size(); ++k) {
        if (ecarte(k)) {
            return false;
        }
    }
    return true;
}

// The longest run of voiced frames whose pitch stays near the median: where the note is held.
std::pair<std::size_t, std::size_t> plusLongueTenue(const std::vector<PointHauteur>& points, double mediane)
{
    std::pair<std::size_t, std::size_t> meilleure{0, 0};
    std::size_t debut = 0;
    for (std::size_t i = 0; i <= points.size(); ++i) {
        const bool tenu = i < points.size() && points[i].voise && std::abs(points[i].frequence - mediane) <= kEcartMax * mediane;
        if (!tenu) {
            if (i - debut > meilleure.second - meilleure.first) {
                meilleure = {debut, i};
            }
            debut = i + 1;
        }
    }
    return meilleure;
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
    // The pitch frame by frame first: it says whether anything is periodic, and where.
    ReglagesHauteur reglages;
    reglages.pas = std::max(0.01, (fin - debut + 1) / static_cast<double>(Fech) / 400);
    const std::vector<PointHauteur> points = SuitHauteur(son, Fech, debut, fin, reglages);
    const std::optional<double> mediane = FrequenceMediane(points);
    if (!mediane) {
        bool silence = true;
        for (std::int32_t i = debut + 1; i <= fin && silence; ++i) {
            silence = son.gauche(i) == son.gauche(debut);
        }
        r.issue = silence || points.empty() ? IssuePeriodes::AucunPassage : IssuePeriodes::NonPeriodique;
        return r;
    }
    // The held note's frames, a frame's reach (half the analysis span) around them.
    const auto [premier, dernier] = plusLongueTenue(points, *mediane);
    const double fe = Fech;
    const double marge = points.front().t * fe - debut; // half a frame's span
    const auto de = std::max<std::int32_t>(debut, static_cast<std::int32_t>(std::floor(points[premier].t * fe - marge)));
    const auto a = std::min<std::int32_t>(fin, static_cast<std::int32_t>(std::ceil(points[dernier - 1].t * fe + marge)));
    std::vector<double> x(static_cast<std::size_t>(a - de + 1));
    double somme = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        x[i] = son.gauche(de + static_cast<std::int32_t>(i));
        somme += x[i];
    }
    const double moyenne = somme / static_cast<double>(x.size());
    for (double& v : x) {
        v -= moyenne;
    }
    std::vector<Passage> p = passagesMontants(fondamentale(x, *mediane, fe), de, fe / *mediane);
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
    r.frequence = r.nombre * fe / (p.back().instant - p.front().instant);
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
