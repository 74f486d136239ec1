#include "michelson/ModeleMichelson.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace movanu {

ModeleMichelson::ModeleMichelson()
    : IntensiteNa(kMesuresMax, 0.0)
    , IntensiteLaser(kMesuresMax, 0.0)
    , Temps(kMesuresMax, 0.0)
{
    // A first axis of 76.8 s over 256 frames.
    for (int i = 0; i < kMesuresMax; ++i) {
        Temps[static_cast<std::size_t>(i)] = 0.3 * i;
    }
}

double ModeleMichelson::IntensitePoint(const std::uint8_t* luminance, int x, int y) const
{
    int s = 0;
    for (int r = y - 1; r <= y + 1; ++r) {
        const std::uint8_t* ligne = luminance + static_cast<std::ptrdiff_t>(r) * LargeurImage;
        s += ligne[x - 1] + ligne[x] + ligne[x + 1];
    }
    return (s - 144) / 2115.0;
}

void ModeleMichelson::Connecte(int largeur, int hauteur)
{
    LargeurImage = largeur;
    HauteurImage = hauteur;
    PointNa = {largeur / 2, hauteur / 2};
    PointLaser = {largeur / 4, hauteur / 4};
}

int ModeleMichelson::Saisit(int x, int y, bool deuxPoints)
{
    ModePoint = 0;
    const auto carre = [&](const PointMichelson& p) { return (x - p.x) * (x - p.x) + (y - p.y) * (y - p.y); };
    int limite = 64;
    const int d1 = carre(PointNa);
    if (d1 < limite) {
        ModePoint = 1;
        limite = d1;
    }
    if (deuxPoints && carre(PointLaser) < limite) {
        ModePoint = 2;
    }
    return ModePoint;
}

void ModeleMichelson::Deplace(int x, int y, int largeur, int hauteur)
{
    if (ModePoint != 0 && x >= 4 && x <= largeur - 4 && y >= 4 && y <= hauteur - 4) {
        (ModePoint == 1 ? PointNa : PointLaser) = {x, y};
    }
}

void ModeleMichelson::Relache(int x, int y, int largeur, int hauteur)
{
    if (ModePoint != 0 && x > 4 && x < largeur - 4 && y > 4 && y < hauteur - 4) {
        (ModePoint == 1 ? PointNa : PointLaser) = {x, y};
    }
    ModePoint = 0;
}

void ModeleMichelson::Debut()
{
    NbMesures = 0;
    NbPointsAxe = kPasAxe;
}

ModeleMichelson::Suite ModeleMichelson::Mesure(const std::uint8_t* luminance, double temps, bool deuxPoints)
{
    Suite s;
    if (NbMesures >= kMesuresMax) {
        s.plein = true;
        return s;
    }
    const auto i = static_cast<std::size_t>(NbMesures);
    IntensiteNa[i] = IntensitePoint(luminance, PointNa.x, PointNa.y);
    if (deuxPoints) {
        IntensiteLaser[i] = IntensitePoint(luminance, PointLaser.x, PointLaser.y);
    }
    Temps[i] = temps;
    ++NbMesures;
    if (NbMesures > NbPointsAxe) {
        NbPointsAxe = std::min(NbPointsAxe + kPasAxe, kMesuresMax - 1);
        // The axis goes on at the mean interval so far.
        const double dt = Temps[static_cast<std::size_t>(NbMesures - 1)] / (NbMesures - 1);
        for (int k = NbMesures; k <= NbPointsAxe; ++k) {
            Temps[static_cast<std::size_t>(k)] = k * dt;
        }
        s.axeEtendu = true;
    }
    s.plein = NbMesures >= kMesuresMax;
    return s;
}

double ModeleMichelson::EchelleX(int largeurBoite) const
{
    const double etendue = Temps[static_cast<std::size_t>(NbPointsAxe)] - Temps[0];
    return etendue > 0 ? largeurBoite / etendue : 1;
}

int ModeleMichelson::XTemps(double t, double echelleX) const
{
    return static_cast<int>(std::lround((t - Temps[0]) * echelleX));
}

int ModeleMichelson::YIntensite(double v, int hauteurBoite)
{
    return static_cast<int>(std::lround(hauteurBoite * (1 - v)));
}

TableMichelson ModeleMichelson::Table(bool deuxPoints, bool avecFranges) const
{
    TableMichelson t;
    t.deuxPoints = deuxPoints;
    t.franges = deuxPoints && avecFranges;
    std::vector<double> franges;
    if (t.franges) {
        franges = CompteFranges(std::vector<double>(IntensiteNa.begin(), IntensiteNa.begin() + NbMesures),
            std::vector<double>(IntensiteLaser.begin(), IntensiteLaser.begin() + NbMesures));
    }
    for (int i = 0; i < NbMesures; ++i) {
        const auto k = static_cast<std::size_t>(i);
        t.lignes.push_back({Temps[k], IntensiteNa[k], IntensiteLaser[k], t.franges ? franges[k] : 0.0});
    }
    return t;
}

namespace {

double normalise(double v, double mini, double maxi)
{
    return maxi > mini ? 2 * (v - mini) / (maxi - mini) - 1 : 0;
}

// The phase step from a to b, brought to -π..π.
double pas(double a, double b)
{
    double d = b - a;
    while (d > std::numbers::pi) {
        d -= 2 * std::numbers::pi;
    }
    while (d < -std::numbers::pi) {
        d += 2 * std::numbers::pi;
    }
    return d;
}

} // namespace

std::vector<double> CompteFranges(const std::vector<double>& a, const std::vector<double>& b)
{
    return AnalyseFranges(a, b).compte;
}

AnalyseDesFranges AnalyseFranges(const std::vector<double>& a, const std::vector<double>& b)
{
    AnalyseDesFranges r;
    const std::size_t n = std::min(a.size(), b.size());
    r.compte.assign(n, 0.0);
    if (n < 2) {
        return r;
    }
    const auto [minA, maxA] = std::minmax_element(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n));
    const auto [minB, maxB] = std::minmax_element(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n));
    if (!(*maxA > *minA) || !(*maxB > *minB)) {
        return r;
    }
    std::vector<double> x(n);
    std::vector<double> y(n);
    double mx = 0;
    double my = 0;
    for (std::size_t i = 0; i < n; ++i) {
        x[i] = normalise(a[i], *minA, *maxA);
        y[i] = normalise(b[i], *minB, *maxB);
        mx += x[i];
        my += y[i];
    }
    mx /= static_cast<double>(n);
    my /= static_cast<double>(n);
    // Phase difference from the correlation of the two signals: cos of it.
    double sxy = 0;
    double sxx = 0;
    double syy = 0;
    int pres = 0; // samples near the centre
    for (std::size_t i = 0; i < n; ++i) {
        sxy += (x[i] - mx) * (y[i] - my);
        sxx += (x[i] - mx) * (x[i] - mx);
        syy += (y[i] - my) * (y[i] - my);
        pres += std::hypot(x[i], y[i]) < 0.4;
    }
    const double correlation = sxx > 0 && syy > 0 ? sxy / std::sqrt(sxx * syy) : 0;
    const double dephasage = std::acos(std::clamp(correlation, -1.0, 1.0)) * 180 / std::numbers::pi;
    if (std::abs(dephasage - 90) > 45) {
        r.horsQuadrature = true; // the points trace a line, not a loop: no direction to count
        r.dephasage = dephasage;
        return r;
    }
    // Two quadrature signals turn round the centre at a steady distance; noise fills it.
    if (pres > static_cast<int>(n / 10)) {
        r.bruitSeul = true;
        return r;
    }
    double precedente = std::atan2(y[0], x[0]);
    double total = 0;
    double parcours = 0;
    for (std::size_t i = 1; i < n; ++i) {
        const double phase = std::atan2(y[i], x[i]);
        const double d = pas(precedente, phase);
        precedente = phase;
        if (std::abs(d) > std::numbers::pi / 2) {
            ++r.pasTropGrands; // more than a quarter of a fringe: its direction cannot be told
        } else {
            total += d;
            parcours += std::abs(d);
        }
        r.compte[i] = total / (2 * std::numbers::pi);
    }
    if (parcours >= 2 * std::numbers::pi) {
        r.dephasage = dephasage; // a whole fringe at least was seen: the figure means something
    }
    return r;
}

std::string AnalyseDesFranges::avertissement() const
{
    if (horsQuadrature) {
        return "Points trop loin de la quadrature (déphasage " + std::to_string(static_cast<int>(std::lround(dephasage)))
            + "°) : déplacer un point d'un quart de frange pour compter les franges";
    }
    if (bruitSeul) {
        return "Pas de franges à compter : les deux signaux ne varient pas plus que le bruit";
    }
    if (pasTropGrands > 0) {
        return std::to_string(pasTropGrands)
            + " image(s) où la phase a sauté de plus d'un quart de frange : mouvement trop rapide pour la cadence, non compté";
    }
    return {};
}

} // namespace movanu
