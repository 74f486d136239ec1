/*
 * Tracks the pitch of a sound over time with the YIN method. SuitHauteur() slides a long window
 * along the samples; for each position Difference compares the signal with itself at every lag,
 * normalise() scales the result and choisitPeriode() picks the period. A voiced frame is then
 * measured again on a shorter window around the same instant, and its lag is refined between
 * samples. One Difference object serves all frames, so its buffers and plans are made once, for
 * the longest window. The last two functions reduce the track to its voiced points.
 */
#include "sound/Hauteur.h"

#include <fftw3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <memory>
#include <mutex>

#include "sound/Fftw.h"
#include "sound/Son.h"

namespace movanu {

namespace {

// The YIN difference d(τ) = Σ_{j<W} (x_j - x_{j+τ})² for τ = 0..τmax, by one cross-correlation
// through the FFT: d(τ) = Σ x_j² + Σ x_{j+τ}² - 2 Σ x_j x_{j+τ}.
class Difference {
public:
    // The size is rounded up to a power of two, at least 16: 442 samples give 512. Later calls may
    // use fewer samples, the rest being zeros.
    explicit Difference(std::size_t tailleMax)
        : taille_(std::bit_ceil(std::max<std::size_t>(tailleMax, 16)))
        , reel_(static_cast<double*>(fftw_malloc(sizeof(double) * taille_)))
        , a_(static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * (taille_ / 2 + 1))))
        , b_(static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * (taille_ / 2 + 1))))
    {
        // The lock covers planning only; executing plans needs none. FFTW_ESTIMATE plans without
        // overwriting the arrays.
        const std::lock_guard<std::mutex> g(VerrouPlansFftw());
        const int n = static_cast<int>(taille_);
        direct_.reset(fftw_plan_dft_r2c_1d(n, reel_.get(), a_.get(), FFTW_ESTIMATE));
        inverse_.reset(fftw_plan_dft_c2r_1d(n, a_.get(), reel_.get(), FFTW_ESTIMATE));
    }

    // `x` holds W + τmax samples (W + τmax <= the size given).
    void calcule(const double* x, std::size_t W, std::size_t tauMax, std::vector<double>& d)
    {
        const std::size_t n = W + tauMax;
        // Clears the previous call's result as well as padding the block. The first block holds W
        // samples and the second W + τmax; as j + τ stays below the transform size, the circular
        // correlation does not wrap round.
        std::fill(reel_.get(), reel_.get() + taille_, 0.0);
        std::copy(x, x + W, reel_.get());
        fftw_execute_dft_r2c(direct_.get(), reel_.get(), a_.get());
        std::fill(reel_.get(), reel_.get() + taille_, 0.0);
        std::copy(x, x + n, reel_.get());
        // The plan was made for `a_` but may write to `b_`, since both come from fftw_malloc() and
        // share the same alignment.
        fftw_execute_dft_r2c(direct_.get(), reel_.get(), b_.get());
        for (std::size_t k = 0; k <= taille_ / 2; ++k) {
            const std::complex<double> a(a_.get()[k][0], a_.get()[k][1]);
            const std::complex<double> b(b_.get()[k][0], b_.get()[k][1]);
            // Conjugating the first spectrum gives a correlation, where a plain product would give
            // a convolution.
            const std::complex<double> p = std::conj(a) * b;
            a_.get()[k][0] = p.real();
            a_.get()[k][1] = p.imag();
        }
        fftw_execute_dft_c2r(inverse_.get(), a_.get(), reel_.get());
        // Squares summed over the moving window [τ, τ + W).
        double e1 = 0;
        for (std::size_t j = 0; j < W; ++j) {
            e1 += x[j] * x[j];
        }
        d.assign(tauMax + 1, 0.0);
        double e2 = e1;
        // FFTW's inverse transform is unnormalised, so its output is too large by a factor of
        // `taille_`.
        const double echelle = 1.0 / static_cast<double>(taille_);
        for (std::size_t tau = 0; tau <= tauMax; ++tau) {
            if (tau > 0) {
                // Moves the window by one sample: the entering square is added and the leaving one
                // removed, which avoids a new sum over W for each lag.
                e2 += x[tau + W - 1] * x[tau + W - 1] - x[tau - 1] * x[tau - 1];
            }
            // Rounding can leave a tiny negative value where the two stretches match; a sum of
            // squares cannot be below zero.
            d[tau] = std::max(0.0, e1 + e2 - 2 * reel_.get()[tau] * echelle);
        }
    }

private:
    // Declared first because the buffers' initialisers read it. The plans come last, so they are
    // destroyed before the arrays they refer to.
    std::size_t taille_;
    std::unique_ptr<double, LibereFftw> reel_;
    std::unique_ptr<fftw_complex, LibereFftw> a_;
    std::unique_ptr<fftw_complex, LibereFftw> b_;
    PlanFftw direct_;
    PlanFftw inverse_;
};

// The cumulative mean normalised difference d'(τ) = d(τ) τ / Σ_{k=1..τ} d(k), d'(0) = 1.
void normalise(std::vector<double>& d)
{
    // For d = 0, 4, 2, 6 the result is 1, 1, 0.67, 1.5: at lag 2, 2 × 2 / 6. A zero sum, as in
    // silence, gives 1 rather than a division by zero.
    double cumul = 0;
    d[0] = 1;
    for (std::size_t tau = 1; tau < d.size(); ++tau) {
        cumul += d[tau];
        d[tau] = cumul > 0 ? d[tau] * static_cast<double>(tau) / cumul : 1;
    }
}

// The minimum between two lags refined by the parabola through its neighbours.
double minimumAffine(const std::vector<double>& d, std::size_t tau)
{
    // A lag at either end lacks a neighbour and is returned unrefined.
    if (tau == 0 || tau + 1 >= d.size()) {
        return static_cast<double>(tau);
    }
    const double a = d[tau - 1];
    const double b = d[tau];
    const double c = d[tau + 1];
    const double den = a - 2 * b + c;
    // Only a curve that opens upwards has a minimum. With neighbours 4 and 2 around 1, the shift
    // is 0.5 × 2 / 4 = 0.25, so lag 50 becomes 50.25.
    const double decalage = den > 0 ? 0.5 * (a - c) / den : 0.0;
    return static_cast<double>(tau) + std::clamp(decalage, -0.5, 0.5);
}

// YIN's choice: the first lag whose normalised difference dips below the threshold, at the bottom
// of that dip; failing that, the deepest lag (then unvoiced).
std::size_t choisitPeriode(const std::vector<double>& d, std::size_t tauMin, std::size_t tauMax, double seuil)
{
    // Taking the first dip rather than the deepest avoids multiples of the period, which match
    // just as well and would give a pitch an octave or more too low.
    for (std::size_t tau = tauMin; tau <= tauMax; ++tau) {
        if (d[tau] < seuil) {
            while (tau + 1 <= tauMax && d[tau + 1] < d[tau]) {
                ++tau;
            }
            return tau;
        }
    }
    std::size_t meilleur = tauMin;
    for (std::size_t tau = tauMin; tau <= tauMax; ++tau) {
        if (d[tau] < d[meilleur]) {
            meilleur = tau;
        }
    }
    return meilleur;
}

} // namespace

std::vector<PointHauteur> SuitHauteur(
    const TTamponSon& son, std::uint32_t Fech, std::int32_t debut, std::int32_t fin, const ReglagesHauteur& reglages)
{
    if (Fech == 0 || fin <= debut || debut < 0) {
        return {};
    }
    // `fin` is included, hence the + 1.
    std::vector<double> x(static_cast<std::size_t>(fin - debut + 1));
    for (std::size_t i = 0; i < x.size(); ++i) {
        x[i] = son.gauche(debut + static_cast<std::int32_t>(i));
    }
    std::vector<PointHauteur> points = SuitHauteur(x, Fech, reglages);
    for (PointHauteur& p : points) {
        // The other overload counts time from the start of the extract; this puts it back on the
        // whole sound's scale.
        p.t += debut / static_cast<double>(Fech);
    }
    return points;
}

std::vector<PointHauteur> SuitHauteur(const std::vector<double>& x, std::uint32_t Fech, const ReglagesHauteur& reglages)
{
    std::vector<PointHauteur> points;
    const std::size_t n = x.size();
    if (Fech == 0 || n < 2) {
        return points;
    }
    const double fe = Fech;
    // With 11025 samples per second and limits of 50 and 500 Hz, the lags run from 22 to 221.
    const double fmax = std::min(reglages.frequenceMax, fe / 4);
    const auto tauMin = std::max<std::size_t>(2, static_cast<std::size_t>(std::floor(fe / fmax)));
    auto tauMax = static_cast<std::size_t>(std::ceil(fe / std::max(reglages.frequenceMin, 1.0)));
    std::size_t W = tauMax; // the integration window holds the longest period sought
    // A sound too short for two of the longest periods is split in half, which raises the lowest
    // pitch that can be found. The window then spans the whole sound and gives a single point: 301
    // samples give τmax 150 and W 151.
    if (n < W + tauMax) {
        tauMax = n / 2;
        W = n - tauMax;
    }
    if (tauMax < tauMin + 2) {
        return points;
    }
    const std::size_t etendue = W + tauMax;
    // A step rounded down to zero would keep the loop below from advancing.
    const auto pas = std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(reglages.pas * fe)));
    Difference difference(etendue);
    std::vector<double> d;
    std::vector<double> brute;
    for (std::size_t depart = 0; depart + etendue <= n; depart += pas) {
        PointHauteur p;
        const double centre = static_cast<double>(depart) + static_cast<double>(etendue) / 2;
        p.t = centre / fe;
        difference.calcule(x.data() + depart, W, tauMax, d);
        // Must come before normalise(), which sets d[0] to 1. The samples are scanned only when
        // d[0] is exactly zero.
        const bool silence = d[0] == 0 && std::all_of(x.begin() + static_cast<std::ptrdiff_t>(depart),
                                              x.begin() + static_cast<std::ptrdiff_t>(depart + etendue), [](double v) { return v == 0; });
        normalise(d);
        const std::size_t tau = choisitPeriode(d, tauMin, tauMax, reglages.seuil);
        // The normalised difference can exceed 1, so the confidence is clamped at zero.
        p.confiance = silence ? 0 : std::clamp(1 - d[tau], 0.0, 1.0);
        p.voise = !silence && d[tau] < reglages.seuil;
        if (p.voise) {
            // Again on a window of about one period, centred on the same instant, so that a vibrato
            // or a glide is not averaged over the long window; the lag is sought near the first.
            const auto tauLarge = static_cast<std::size_t>(std::ceil(static_cast<double>(tau) * 1.25)) + 1;
            // For a lag of 100, `tauLarge` is 126 and W2 is 101, so the short window spans 227
            // samples.
            const std::size_t W2 = std::max<std::size_t>(tau + 1, 8);
            const std::size_t etendue2 = W2 + tauLarge;
            const double depart2 = centre - static_cast<double>(etendue2) / 2;
            // Computed now because `d` is about to be overwritten; this value stands if the short
            // window cannot be used.
            double periode = minimumAffine(d, tau);
            // The short window must lie within the samples and fit the size given to Difference.
            // For a long period it may not: lag 200 needs 201 + 251 = 452 samples, more than the
            // 442 of the example above.
            if (depart2 >= 0 && depart2 + static_cast<double>(etendue2) <= static_cast<double>(n) && etendue2 <= etendue) {
                difference.calcule(x.data() + static_cast<std::size_t>(depart2), W2, tauLarge, d);
                brute = d;
                normalise(d);
                const auto bas = static_cast<std::size_t>(std::floor(static_cast<double>(tau) * 0.8));
                // Stopping one short of `tauLarge` keeps a right-hand neighbour for the parabola.
                const auto haut = std::min(tauLarge - 1, static_cast<std::size_t>(std::ceil(static_cast<double>(tau) * 1.2)));
                std::size_t meilleur = tau;
                for (std::size_t k = std::max(bas, tauMin); k <= haut; ++k) {
                    if (d[k] < d[meilleur]) {
                        meilleur = k;
                    }
                }
                // The raw difference is a parabola near its minimum; the normalised one is tilted.
                periode = minimumAffine(brute, meilleur);
            }
            p.frequence = fe / periode;
        }
        // Unvoiced frames are added too, so the points stay evenly spaced in time.
        points.push_back(p);
    }
    return points;
}

std::optional<double> FrequenceMediane(const std::vector<PointHauteur>& points)
{
    std::vector<double> f;
    for (const PointHauteur& p : points) {
        if (p.voise) {
            f.push_back(p.frequence);
        }
    }
    if (f.empty()) {
        return std::nullopt;
    }
    // Only the middle element needs its sorted place. An even count gives the upper of the two
    // middle values: 100, 110, 120, 130 gives 120.
    std::nth_element(f.begin(), f.begin() + static_cast<std::ptrdiff_t>(f.size() / 2), f.end());
    return f[f.size() / 2];
}

TableHauteur TableDeHauteur(const std::vector<PointHauteur>& points, std::optional<std::string> fichier)
{
    TableHauteur t;
    for (const PointHauteur& p : points) {
        // Both columns are filled together and keep the same length; unvoiced stretches leave only
        // a jump in the times.
        if (p.voise) {
            t.temps.push_back(p.t);
            t.frequences.push_back(p.frequence);
        }
    }
    t.fichier = std::move(fichier);
    return t;
}

} // namespace movanu
