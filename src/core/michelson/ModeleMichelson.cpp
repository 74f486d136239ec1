#include "michelson/ModeleMichelson.h"

#include <algorithm>
#include <bit>
#include <deque>
#include <limits>
#include <cmath>
#include <numbers>
#include <optional>
#include <array>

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

// The ellipse the two signals trace, x = x0 + A cos φ and y = y0 + B sin(φ + δ), fitted to the
// points by direct least squares (Fitzgibbon, in Halir and Flusser's stable form), so that the
// phase comes right even from less than a fringe and from points not exactly in quadrature
// (Heydemann's correction).
struct Ellipse {
    double x0 = 0, y0 = 0, A = 1, B = 1, sinDelta = 0, cosDelta = 1;
    double phase(double x, double y) const
    {
        const double u = (x - x0) / A;
        const double v = (y - y0) / B;
        return std::atan2((v - u * sinDelta) / cosDelta, u);
    }
};

using Mat3 = std::array<std::array<double, 3>, 3>;

bool inverse(const Mat3& m, Mat3& r)
{
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
        + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    if (!(std::abs(det) > 1e-300)) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const int i1 = (j + 1) % 3, i2 = (j + 2) % 3, j1 = (i + 1) % 3, j2 = (i + 2) % 3;
            r[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]
                = (m[static_cast<std::size_t>(i1)][static_cast<std::size_t>(j1)] * m[static_cast<std::size_t>(i2)][static_cast<std::size_t>(j2)]
                      - m[static_cast<std::size_t>(i1)][static_cast<std::size_t>(j2)] * m[static_cast<std::size_t>(i2)][static_cast<std::size_t>(j1)])
                / det;
        }
    }
    return true;
}

// The real roots of λ³ + p λ² + q λ + r.
std::vector<double> racinesCubique(double p, double q, double r)
{
    const double a = q - p * p / 3;
    const double b = 2 * p * p * p / 27 - p * q / 3 + r;
    const double disc = b * b / 4 + a * a * a / 27;
    std::vector<double> x;
    if (disc > 0) {
        const double s = std::sqrt(disc);
        x.push_back(std::cbrt(-b / 2 + s) + std::cbrt(-b / 2 - s));
    } else {
        const double m = 2 * std::sqrt(std::max(0.0, -a / 3));
        const double t = m > 0 ? std::acos(std::clamp(3 * b / (a * m), -1.0, 1.0)) / 3 : 0;
        for (int k = 0; k < 3; ++k) {
            x.push_back(m * std::cos(t - 2 * std::numbers::pi * k / 3));
        }
    }
    for (double& v : x) {
        v -= p / 3;
    }
    return x;
}

std::optional<Ellipse> ajusteEllipse(const std::vector<double>& x, const std::vector<double>& y)
{
    Mat3 s1{}, s2{}, s3{};
    for (std::size_t i = 0; i < x.size(); ++i) {
        const std::array<double, 3> d1{x[i] * x[i], x[i] * y[i], y[i] * y[i]};
        const std::array<double, 3> d2{x[i], y[i], 1.0};
        for (std::size_t r = 0; r < 3; ++r) {
            for (std::size_t c = 0; c < 3; ++c) {
                s1[r][c] += d1[r] * d1[c];
                s2[r][c] += d1[r] * d2[c];
                s3[r][c] += d2[r] * d2[c];
            }
        }
    }
    Mat3 s3i{};
    if (!inverse(s3, s3i)) {
        return std::nullopt;
    }
    Mat3 t{}; // -S3⁻¹ S2ᵀ
    for (std::size_t r = 0; r < 3; ++r) {
        for (std::size_t c = 0; c < 3; ++c) {
            for (std::size_t k = 0; k < 3; ++k) {
                t[r][c] -= s3i[r][k] * s2[c][k];
            }
        }
    }
    Mat3 m{}; // S1 + S2 T, then C1⁻¹ applied
    for (std::size_t r = 0; r < 3; ++r) {
        for (std::size_t c = 0; c < 3; ++c) {
            m[r][c] = s1[r][c];
            for (std::size_t k = 0; k < 3; ++k) {
                m[r][c] += s2[r][k] * t[k][c];
            }
        }
    }
    const Mat3 mp{{{m[2][0] / 2, m[2][1] / 2, m[2][2] / 2}, {-m[1][0], -m[1][1], -m[1][2]}, {m[0][0] / 2, m[0][1] / 2, m[0][2] / 2}}};
    const double tr = mp[0][0] + mp[1][1] + mp[2][2];
    const double mineurs = mp[0][0] * mp[1][1] - mp[0][1] * mp[1][0] + mp[0][0] * mp[2][2] - mp[0][2] * mp[2][0]
        + mp[1][1] * mp[2][2] - mp[1][2] * mp[2][1];
    const double det = mp[0][0] * (mp[1][1] * mp[2][2] - mp[1][2] * mp[2][1]) - mp[0][1] * (mp[1][0] * mp[2][2] - mp[1][2] * mp[2][0])
        + mp[0][2] * (mp[1][0] * mp[2][1] - mp[1][1] * mp[2][0]);
    std::optional<std::array<double, 3>> meilleur;
    for (const double l : racinesCubique(-tr, mineurs, -det)) {
        // The eigenvector: the largest cross product of two rows of (M' - λ I).
        Mat3 a = mp;
        for (std::size_t i = 0; i < 3; ++i) {
            a[i][i] -= l;
        }
        std::array<double, 3> v{};
        double norme = 0;
        for (const auto& [i, j] : {std::pair<std::size_t, std::size_t>{0, 1}, {0, 2}, {1, 2}}) {
            const std::array<double, 3> c{a[i][1] * a[j][2] - a[i][2] * a[j][1], a[i][2] * a[j][0] - a[i][0] * a[j][2],
                a[i][0] * a[j][1] - a[i][1] * a[j][0]};
            const double n = std::hypot(c[0], c[1], c[2]);
            if (n > norme) {
                norme = n;
                v = c;
            }
        }
        if (norme > 0 && 4 * v[0] * v[2] - v[1] * v[1] > 0) {
            meilleur = v;
        }
    }
    if (!meilleur) {
        return std::nullopt;
    }
    const auto [a, b, c] = *meilleur;
    const double d = t[0][0] * a + t[0][1] * b + t[0][2] * c;
    const double e = t[1][0] * a + t[1][1] * b + t[1][2] * c;
    const double f = t[2][0] * a + t[2][1] * b + t[2][2] * c;
    const double den = 4 * a * c - b * b;
    Ellipse el;
    el.x0 = (b * e - 2 * c * d) / den;
    el.y0 = (b * d - 2 * a * e) / den;
    const double k = -(a * el.x0 * el.x0 + b * el.x0 * el.y0 + c * el.y0 * el.y0 + d * el.x0 + e * el.y0 + f);
    if (!(k / a > 0) || !(k / c > 0)) {
        return std::nullopt;
    }
    el.sinDelta = -b / (2 * std::sqrt(a * c)) * (a > 0 ? 1 : -1);
    el.cosDelta = std::sqrt(std::max(1e-12, 1 - el.sinDelta * el.sinDelta));
    el.A = std::sqrt(k / (a * el.cosDelta * el.cosDelta));
    el.B = std::sqrt(k / (c * el.cosDelta * el.cosDelta));
    if (!std::isfinite(el.A) || !std::isfinite(el.B) || !std::isfinite(el.x0) || !std::isfinite(el.y0)) {
        return std::nullopt;
    }
    return el;
}

} // namespace

std::vector<double> CompteFranges(const std::vector<double>& a, const std::vector<double>& b)
{
    return AnalyseFranges(a, b).compte;
}

namespace {

// A step above this is taken for a jump its direction cannot tell: almost half a fringe, which
// two points in quadrature still resolve (their phase says which way it went).
constexpr double kPasMax = 0.8 * std::numbers::pi;

// Minimum and maximum over any range of a record in constant time, after n log n preparation.
class Etendues {
public:
    explicit Etendues(const std::vector<double>& v)
    {
        mins_.push_back(v);
        maxs_.push_back(v);
        for (std::size_t l = 1; (std::size_t{1} << l) <= v.size(); ++l) {
            const std::size_t d = std::size_t{1} << (l - 1);
            const auto& pm = mins_.back();
            const auto& pM = maxs_.back();
            std::vector<double> m(v.size() - 2 * d + 1);
            std::vector<double> M(m.size());
            for (std::size_t i = 0; i < m.size(); ++i) {
                m[i] = std::min(pm[i], pm[i + d]);
                M[i] = std::max(pM[i], pM[i + d]);
            }
            mins_.push_back(std::move(m));
            maxs_.push_back(std::move(M));
        }
    }
    // Over [lo, hi], both included.
    std::pair<double, double> sur(std::size_t lo, std::size_t hi) const
    {
        const auto l = static_cast<std::size_t>(std::bit_width(hi - lo + 1) - 1);
        const std::size_t d = std::size_t{1} << l;
        return {std::min(mins_[l][lo], mins_[l][hi + 1 - d]), std::max(maxs_[l][lo], maxs_[l][hi + 1 - d])};
    }

private:
    std::vector<std::vector<double>> mins_;
    std::vector<std::vector<double>> maxs_;
};

// Each sample brought to -1..1 by the extremes of the samples around it: the fewest frames each
// side (more on one side near an end) over which the phase `phase` (radians, signed, unwrapped)
// spans `etendue`. A camera's gain drifting during the record then does not bend the figure, and a
// still mirror that only trembles, a slow passage or a reversal still see whole fringes around it.
std::vector<double> normaliseSelonLaPhase(const std::vector<double>& v, const std::vector<double>& phase, double etendue)
{
    const std::size_t n = v.size();
    const Etendues ph(phase);
    const Etendues val(v);
    auto fenetre = [&](std::size_t i, std::size_t k) {
        std::size_t lo = i >= k ? i - k : 0;
        std::size_t hi = std::min(n - 1, i + k);
        // Cut short by an end: the frames missing there are taken on the other side.
        const std::size_t largeur = std::min(n - 1, 2 * k);
        if (lo == 0) {
            hi = std::max(hi, largeur);
        }
        if (hi == n - 1) {
            lo = std::min(lo, n - 1 - largeur);
        }
        return std::pair{lo, hi};
    };
    auto couvre = [&](std::pair<std::size_t, std::size_t> f) {
        const auto [a, b] = ph.sur(f.first, f.second);
        return b - a >= etendue;
    };
    std::vector<double> r(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The span grows with k: the smallest k that covers, by halving.
        std::size_t bas = 0;
        std::size_t haut = n;
        if (!couvre(fenetre(i, haut))) {
            bas = haut; // the whole record does not: all of it
        }
        while (bas < haut) {
            const std::size_t k = (bas + haut) / 2;
            if (couvre(fenetre(i, k))) {
                haut = k;
            } else {
                bas = k + 1;
            }
        }
        const auto [lo, hi] = fenetre(i, bas);
        const auto [mini, maxi] = val.sur(lo, hi);
        r[i] = normalise(v[i], mini, maxi);
    }
    return r;
}

struct Phases {
    std::optional<Ellipse> ellipse;
    double dephasage = 0;
};

Phases phasesDe(const std::vector<double>& x, const std::vector<double>& y, double correlation)
{
    Phases p;
    p.ellipse = ajusteEllipse(x, y);
    // Phase difference: from the fitted ellipse when there is one (it holds for less than a
    // fringe), else from the correlation of the two signals (the cosine of it).
    p.dephasage = p.ellipse ? 90 - std::asin(std::clamp(p.ellipse->sinDelta, -1.0, 1.0)) * 180 / std::numbers::pi
                            : std::acos(std::clamp(correlation, -1.0, 1.0)) * 180 / std::numbers::pi;
    return p;
}

// The phase path: the count at each sample, the phase travelled, the steps too large.
struct Parcours {
    std::vector<double> compte;
    std::vector<double> cumul; // phase travelled so far, either way (radians)
    std::vector<double> phase; // the phase unwrapped, signed (radians)
    double parcours = 0;
    int pasTropGrands = 0;
    int invalideDepuis = -1;
};

Parcours parcourt(const std::vector<double>& x, const std::vector<double>& y, const Phases& ph)
{
    const std::size_t n = x.size();
    Parcours r;
    r.compte.assign(n, 0.0);
    r.cumul.assign(n, 0.0);
    r.phase.assign(n, 0.0);
    auto phaseDe = [&](std::size_t i) { return ph.ellipse ? ph.ellipse->phase(x[i], y[i]) : std::atan2(y[i], x[i]); };
    double precedente = phaseDe(0);
    double total = 0;
    for (std::size_t i = 1; i < n; ++i) {
        const double phase = phaseDe(i);
        const double d = pas(precedente, phase);
        precedente = phase;
        if (std::abs(d) > kPasMax) {
            ++r.pasTropGrands;
            if (r.invalideDepuis < 0) {
                r.invalideDepuis = static_cast<int>(i);
            }
        } else {
            total += d;
            r.parcours += std::abs(d);
        }
        r.cumul[i] = r.parcours;
        r.phase[i] = total;
        // From the first step it cannot resolve, the count is unknown.
        r.compte[i] = r.invalideDepuis >= 0 ? std::numeric_limits<double>::quiet_NaN() : total / (2 * std::numbers::pi);
    }
    return r;
}

} // namespace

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
    // Two quadrature signals turn round the centre at a steady distance; noise fills it (a line,
    // both points on one phase, also crosses it, and is told apart by its correlation).
    if (pres > static_cast<int>(n / 10) && std::abs(correlation) < 0.7) {
        r.bruitSeul = true;
        return r;
    }
    Phases ph = phasesDe(x, y, correlation);
    if (std::abs(ph.dephasage - 90) > 45) {
        r.horsQuadrature = true; // the points trace a line or a flat loop: no direction to count
        r.dephasage = ph.dephasage;
        return r;
    }
    Parcours p = parcourt(x, y, ph);
    // Over several fringes, again with each signal brought to its extremes over the two and a half
    // fringes around each sample: a drifting gain then leaves the figure round.
    if (p.parcours >= 4 * 2 * std::numbers::pi) {
        const double etendue = 2.5 * 2 * std::numbers::pi;
        const std::vector<double> xl = normaliseSelonLaPhase(std::vector<double>(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n)), p.phase, etendue);
        const std::vector<double> yl = normaliseSelonLaPhase(std::vector<double>(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n)), p.phase, etendue);
        const Phases phl = phasesDe(xl, yl, correlation);
        if (std::abs(phl.dephasage - 90) <= 45) {
            p = parcourt(xl, yl, phl);
            ph = phl;
        }
    }
    r.compte = std::move(p.compte);
    r.pasTropGrands = p.pasTropGrands;
    r.invalideDepuis = p.invalideDepuis;
    if (p.parcours >= 2 * std::numbers::pi) {
        r.dephasage = ph.dephasage; // a whole fringe at least was seen: the figure means something
    }
    return r;
}

FigureLissajous Lissajous(const std::vector<double>& a, const std::vector<double>& b)
{
    FigureLissajous f;
    const std::size_t n = std::min(a.size(), b.size());
    if (n < 2) {
        return f;
    }
    const auto [minA, maxA] = std::minmax_element(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n));
    const auto [minB, maxB] = std::minmax_element(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n));
    for (std::size_t i = 0; i < n; ++i) {
        f.x.push_back(normalise(a[i], *minA, *maxA));
        f.y.push_back(normalise(b[i], *minB, *maxB));
    }
    if (n >= 6) {
        if (const std::optional<Ellipse> e = ajusteEllipse(f.x, f.y)) {
            f.ellipse = true;
            f.x0 = e->x0;
            f.y0 = e->y0;
            f.A = e->A;
            f.B = e->B;
            f.delta = std::asin(std::clamp(e->sinDelta, -1.0, 1.0));
            f.dephasage = 90 - f.delta * 180 / std::numbers::pi;
        }
    }
    return f;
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
    if (invalideDepuis >= 0) {
        return "Comptage impossible à partir de l'image " + std::to_string(invalideDepuis)
            + " : la phase y a sauté de près d'une demi-frange ou plus (mouvement trop rapide pour la cadence) ; les franges ne sont plus comptées";
    }
    return {};
}

} // namespace movanu
