/*
 * Turns stretches of sound into amplitude spectra, then reads peaks, harmonics, note names and
 * table rows from them. CalculeSpectre and CalculeSpectrogramme both weight the samples less their
 * mean, run a real FFT through FFTW and divide by the sum of the weights, which makes levels
 * comparable between windows and lengths. Pics and Harmoniques choose bins of a finished Spectre
 * and hand them to affine, which relies on the window recorded there to place each peak between
 * bins.
 */
#include "sound/Spectre.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "common/Nombres.h"
#include "sound/Fftw.h"
#include "sound/Son.h"

namespace movanu {

namespace {

std::size_t puissanceDeDeux(std::size_t n)
{
    std::size_t p = 1;
    while (p < n) {
        p <<= 1;
    }
    return p;
}

} // namespace

namespace {

// The weight of sample i in a window of n. Dividing by n - 1 makes the window symmetric, its first
// and last samples weighing the same: Hann over 5 samples gives 0, 0.5, 1, 0.5, 0.
double poidsFenetre(FenetreSpectre f, std::size_t i, std::size_t n)
{
    if (n < 2) {
        return 1;
    }
    const double x = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n - 1);
    switch (f) {
    case FenetreSpectre::Rectangle: return 1;
    case FenetreSpectre::Hann: return 0.5 * (1 - std::cos(x));
    case FenetreSpectre::Hamming: return 0.54 - 0.46 * std::cos(x);
    case FenetreSpectre::BlackmanHarris: return 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
    case FenetreSpectre::FlatTop:
        return 0.21557895 - 0.41663158 * std::cos(x) + 0.277263158 * std::cos(2 * x) - 0.083578947 * std::cos(3 * x)
            + 0.006947368 * std::cos(4 * x);
    }
    return 1;
}

} // namespace

Spectre CalculeSpectre(const TTamponSon& son, std::uint32_t Fech, std::int32_t debut, std::int32_t fin, FenetreSpectre fenetre)
{
    if (Fech == 0 || fin - debut < 1 || debut < 0) {
        return {};
    }
    std::vector<double> x(static_cast<std::size_t>(fin - debut + 1));
    for (std::size_t i = 0; i < x.size(); ++i) {
        x[i] = son.gauche(debut + static_cast<std::int32_t>(i));
    }
    return CalculeSpectre(x, Fech, fenetre);
}

Spectre CalculeSpectre(const std::vector<double>& echantillons, std::uint32_t Fech, FenetreSpectre fenetre)
{
    Spectre s;
    const std::size_t n = echantillons.size();
    if (Fech == 0 || n < 2) {
        return s;
    }
    // Zero padding brings the bins closer together for affine but adds no resolution. 1000 samples
    // give 4096 points, so 44100 / 4096 = 10.77 Hz between bins; the floor of 1024 takes over at
    // 128 samples or fewer.
    const std::size_t taille = std::max<std::size_t>(puissanceDeDeux(4 * n), 1024);
    std::unique_ptr<double, LibereFftw> entree(static_cast<double*>(fftw_malloc(sizeof(double) * taille)));
    std::unique_ptr<fftw_complex, LibereFftw> sortie(
        static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * (taille / 2 + 1))));
    // Planned before the data are written: planning may scribble over the arrays.
    PlanFftw plan;
    {
        // FFTW's planner works on global state and is not thread-safe, so planning takes the
        // shared lock; fftw_execute is thread-safe and runs outside it.
        const std::lock_guard<std::mutex> verrou(VerrouPlansFftw());
        plan.reset(fftw_plan_dft_r2c_1d(static_cast<int>(taille), entree.get(), sortie.get(), FFTW_ESTIMATE));
    }
    double somme = 0;
    for (double v : echantillons) {
        somme += v;
    }
    const double moyenne = somme / static_cast<double>(n);
    double poids = 0;
    for (std::size_t i = 0; i < taille; ++i) {
        if (i < n) {
            const double w = poidsFenetre(fenetre, i, n);
            poids += w;
            // Less the mean, so that an offset does not hide the low frequencies under its peak.
            entree.get()[i] = w * (echantillons[i] - moyenne);
        } else {
            entree.get()[i] = 0;
        }
    }
    fftw_execute(plan.get());
    s.fenetre = fenetre;
    s.pas = static_cast<double>(Fech) / static_cast<double>(taille);
    s.amplitudes.resize(taille / 2 + 1);
    for (std::size_t k = 0; k < s.amplitudes.size(); ++k) {
        const double re = sortie.get()[k][0];
        const double im = sortie.get()[k][1];
        // A sine of amplitude A splits into two mirrored halves of A / 2 times the sum of the
        // weights, and the real transform returns one of them, hence the factor 2. Bin 0 has no
        // mirror and counts once.
        s.amplitudes[k] = (k == 0 ? 1.0 : 2.0) * std::hypot(re, im) / poids;
    }
    return s;
}

namespace {

// The peak at bin k refined by the parabola through the logarithms of its neighbours. A flat top's
// lobe is no parabola: its highest bin is the amplitude, and the centre of its upper half the
// frequency.
Pic affine(const Spectre& s, std::size_t k)
{
    const auto& a = s.amplitudes;
    if (s.fenetre == FenetreSpectre::FlatTop) {
        double somme = 0;
        double moment = 0;
        // Walks left to the start of the lobe's upper half, then sums to the right. Bins at 100,
        // 110 and 120 Hz of 6, 10 and 8 give 2660 / 24 = 110.8 Hz, with the amplitude left at 10.
        std::size_t i = k;
        while (i > 0 && a[i - 1] > 0.5 * a[k]) {
            --i;
        }
        for (; i < a.size() && a[i] > 0.5 * a[k]; ++i) {
            somme += a[i];
            moment += a[i] * s.frequence(i);
        }
        return {somme > 0 ? moment / somme : s.frequence(k), a[k]};
    }
    double decalage = 0;
    double hauteur = a[k];
    if (k > 0 && k + 1 < a.size() && a[k - 1] > 0 && a[k + 1] > 0 && a[k] > 0) {
        const double g = std::log(a[k - 1]);
        const double c = std::log(a[k]);
        const double d = std::log(a[k + 1]);
        const double courbure = g - 2 * c + d;
        // Only a curve bending down has a summit. As k is not below its neighbours, the shift
        // stays within half a bin: logarithms 1, 3, 2 give a curvature of -3, a shift of +1/6
        // towards the higher neighbour and a height of exp(3.04).
        if (courbure < 0) {
            decalage = 0.5 * (g - d) / courbure;
            hauteur = std::exp(c - 0.25 * (g - d) * decalage);
        }
    }
    return {s.frequence(k) + decalage * s.pas, hauteur};
}

// How far a maximum at k stands above the higher of the lowest points between it and the nearest
// higher value on each side (or the spectrum's end).
double proeminence(const std::vector<double>& a, std::size_t k)
{
    // Each walk stops at the first strictly higher value, so an equal peak is crossed. In 0, 5, 3,
    // 4, 1 the 4 has lows of 3 on the left and 1 on the right: its prominence is 4 - 3 = 1.
    double basGauche = a[k];
    std::size_t i = k;
    while (i > 0 && a[i - 1] <= a[k]) {
        --i;
        basGauche = std::min(basGauche, a[i]);
    }
    double basDroite = a[k];
    std::size_t j = k;
    while (j + 1 < a.size() && a[j + 1] <= a[k]) {
        ++j;
        basDroite = std::min(basDroite, a[j]);
    }
    return a[k] - std::max(basGauche, basDroite);
}

} // namespace

std::vector<Pic> Pics(const Spectre& s, std::size_t nombreMax, double seuilRelatif)
{
    std::vector<Pic> pics;
    const auto& a = s.amplitudes;
    if (a.size() < 3) {
        return pics;
    }
    const double plusHaut = *std::max_element(a.begin(), a.end());
    if (plusHaut <= 0) {
        return pics;
    }
    for (std::size_t k = 1; k + 1 < a.size(); ++k) {
        // One strict test and one loose one keep a single bin of a flat summit: of 1, 3, 3, 1 only
        // the second 3 passes. The height test merely spares the walks of proeminence, since
        // amplitudes are not negative and a prominence cannot exceed its height.
        if (a[k] < seuilRelatif * plusHaut || a[k] < a[k - 1] || a[k] <= a[k + 1]) {
            continue;
        }
        if (proeminence(a, k) < seuilRelatif * plusHaut) {
            continue;
        }
        pics.push_back(affine(s, k));
    }
    std::sort(pics.begin(), pics.end(), [](const Pic& x, const Pic& y) { return x.amplitude > y.amplitude; });
    if (pics.size() > nombreMax) {
        pics.resize(nombreMax);
    }
    return pics;
}

std::vector<Harmonique> Harmoniques(const Spectre& s, double f1, int nombre)
{
    std::vector<Harmonique> h;
    if (s.amplitudes.size() < 3 || s.pas <= 0 || !(f1 > 0)) {
        return h;
    }
    // Kept from the caller's f1, since f1 itself may change below while pres goes on using one
    // spacing.
    const double espacement = f1; // between harmonics, for the noise around each
    auto pres = [&](double f) -> std::optional<Pic> {
        // With 1 Hz between bins, 440 Hz is searched over bins 426 to 454, and 50 Hz over 48 to
        // 52. bas is at least 1 and haut stops short of the last bin, so that both neighbours of
        // meilleur can be read.
        const double demi = std::max(0.03 * f, 2 * s.pas);
        const auto bas = static_cast<std::size_t>(std::max(1.0, std::floor((f - demi) / s.pas)));
        const auto haut = static_cast<std::size_t>(std::ceil((f + demi) / s.pas));
        if (haut + 1 >= s.amplitudes.size() || bas >= haut) {
            return std::nullopt;
        }
        std::size_t meilleur = bas;
        for (std::size_t k = bas; k <= haut; ++k) {
            if (s.amplitudes[k] > s.amplitudes[meilleur]) {
                meilleur = k;
            }
        }
        // A peak, not the slope of a neighbour's, standing 20 dB above the noise around it (the
        // median over half a harmonic spacing each side): noise makes no harmonic.
        if (s.amplitudes[meilleur] <= s.amplitudes[meilleur - 1] || s.amplitudes[meilleur] < s.amplitudes[meilleur + 1]) {
            return std::nullopt;
        }
        // With harmonics 100 Hz apart, the third is judged against 250 to 350 Hz. nth_element
        // reorders what it is given, so it works on a copy.
        const auto autourBas = static_cast<std::size_t>(std::max(1.0, std::floor((f - espacement / 2) / s.pas)));
        const auto autourHaut = std::min(s.amplitudes.size() - 1, static_cast<std::size_t>(std::ceil((f + espacement / 2) / s.pas)));
        std::vector<double> autour(s.amplitudes.begin() + static_cast<std::ptrdiff_t>(autourBas),
            s.amplitudes.begin() + static_cast<std::ptrdiff_t>(autourHaut) + 1);
        std::nth_element(autour.begin(), autour.begin() + static_cast<std::ptrdiff_t>(autour.size() / 2), autour.end());
        if (s.amplitudes[meilleur] < 10 * autour[autour.size() / 2]) {
            return std::nullopt;
        }
        return affine(s, meilleur);
    };
    // An error in f1 would show in every difference in cents: a guess of 98 Hz for a true 100
    // would make each harmonic 35 cents sharp. When no peak is found, f1 stays as given.
    if (const auto premier = pres(f1)) {
        f1 = premier->frequence;
    }
    double a1 = 0;
    for (int k = 1; k <= nombre; ++k) {
        const auto p = pres(k * f1);
        // A missing harmonic leaves a gap and does not end the search: odd harmonics alone give
        // ranks 1, 3, 5.
        if (!p) {
            continue;
        }
        if (a1 == 0) {
            a1 = p->amplitude; // the first harmonic, or the lowest found when it is missing
        }
        h.push_back({k, p->frequence, p->amplitude, a1 > 0 ? p->amplitude / a1 : 0, 1200 * std::log2(p->frequence / (k * f1))});
    }
    return h;
}

TableHarmoniques TableDesHarmoniques(const std::vector<Harmonique>& h, std::optional<std::string> fichier)
{
    TableHarmoniques t;
    for (const Harmonique& x : h) {
        t.lignes.push_back({x.rang, x.frequence, x.amplitude, x.rapport, x.ecartCents});
    }
    t.fichier = std::move(fichier);
    return t;
}

Spectrogramme CalculeSpectrogramme(
    const std::vector<double>& x, std::uint32_t Fech, std::size_t taille, FenetreSpectre fenetre, std::size_t colonnesMax)
{
    Spectrogramme g;
    // Rounded up to a power of two before the length test: 1000 asked becomes 1024, and a sound of
    // 1010 samples then gives no column.
    taille = std::clamp<std::size_t>(puissanceDeDeux(std::max<std::size_t>(taille, 64)), 64, 65536);
    if (Fech == 0 || x.size() < taille || colonnesMax == 0) {
        return g;
    }
    const std::size_t etendue = x.size() - taille;
    // One second at 44100 Hz in frames of 1024 leaves 43076 for etendue, a step of 256 and 169
    // columns; the last 68 samples do not fill another step and are left out.
    const std::size_t pas = std::max<std::size_t>({1, taille / 4, (etendue + colonnesMax - 1) / colonnesMax});
    std::unique_ptr<double, LibereFftw> entree(static_cast<double*>(fftw_malloc(sizeof(double) * taille)));
    std::unique_ptr<fftw_complex, LibereFftw> sortie(
        static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * (taille / 2 + 1))));
    PlanFftw plan;
    {
        const std::lock_guard<std::mutex> verrou(VerrouPlansFftw());
        plan.reset(fftw_plan_dft_r2c_1d(static_cast<int>(taille), entree.get(), sortie.get(), FFTW_ESTIMATE));
    }
    std::vector<double> w(taille);
    double poids = 0;
    for (std::size_t i = 0; i < taille; ++i) {
        w[i] = poidsFenetre(fenetre, i, taille);
        poids += w[i];
    }
    g.pasTemps = static_cast<double>(pas) / Fech;
    g.debut = static_cast<double>(taille) / 2 / Fech;
    g.pasFrequence = static_cast<double>(Fech) / static_cast<double>(taille);
    g.lignes = taille / 2 + 1;
    for (std::size_t depart = 0; depart <= etendue; depart += pas) {
        double somme = 0;
        for (std::size_t i = 0; i < taille; ++i) {
            somme += x[depart + i];
        }
        const double moyenne = somme / static_cast<double>(taille);
        for (std::size_t i = 0; i < taille; ++i) {
            entree.get()[i] = w[i] * (x[depart + i] - moyenne);
        }
        fftw_execute(plan.get());
        std::vector<float> colonne(g.lignes);
        for (std::size_t k = 0; k < g.lignes; ++k) {
            colonne[k] = static_cast<float>((k == 0 ? 1.0 : 2.0) * std::hypot(sortie.get()[k][0], sortie.get()[k][1]) / poids);
        }
        g.colonnes.push_back(std::move(colonne));
    }
    return g;
}

std::string NomDeNote(double frequence)
{
    if (!(frequence >= 16)) {
        return {};
    }
    static const char* const noms[] = {"Do", "Do#", "Ré", "Ré#", "Mi", "Fa", "Fa#", "Sol", "Sol#", "La", "La#", "Si"};
    // Semitones from La3 (440 Hz); Do3 is 9 semitones below it.
    const double demiTons = 12 * std::log2(frequence / 440.0);
    const auto proche = static_cast<long>(std::lround(demiTons));
    // Integer division rounds towards zero, so a negative count would give a wrong octave and a
    // negative index into noms. 442 Hz is 0.08 semitone up: proche 0, depuisDo 1209, index 9,
    // octave 3, "La3 +8 c".
    const long depuisDo = proche + 9 + 12 * 100; // kept positive
    const long octave = depuisDo / 12 - 100 + 3;
    const auto cents = static_cast<long>(std::lround(100 * (demiTons - static_cast<double>(proche))));
    std::string r = std::string(noms[depuisDo % 12]) + std::to_string(octave);
    r += cents == 0 ? " 0 c" : (cents > 0 ? " +" : " ") + std::to_string(cents) + " c";
    return r;
}

double AmplitudeA(const Spectre& s, double frequence)
{
    if (s.amplitudes.empty() || s.pas <= 0) {
        return 0;
    }
    const double k = std::clamp(std::round(frequence / s.pas), 0.0, static_cast<double>(s.amplitudes.size() - 1));
    return s.amplitudes[static_cast<std::size_t>(k)];
}

TableSpectre TableDuSpectre(
    const Spectre& s, std::optional<std::string> fichier, std::optional<double> frequenceMax, std::size_t lignesMax)
{
    TableSpectre t;
    t.fichier = std::move(fichier);
    std::size_t n = s.amplitudes.size();
    if (frequenceMax && s.pas > 0) {
        n = std::min(n, static_cast<std::size_t>(std::max(0.0, std::floor(*frequenceMax / s.pas))) + 1);
    }
    // Rounded up, so that the rows stay within lignesMax: 65537 values with 32768 rows allowed
    // make groups of 3 and 21846 rows. The inner maximum avoids a division by zero.
    const std::size_t groupe = std::max<std::size_t>(1, (n + lignesMax - 1) / std::max<std::size_t>(lignesMax, 1));
    for (std::size_t debut = 0; debut < n; debut += groupe) {
        std::size_t haut = debut;
        for (std::size_t k = debut; k < std::min(n, debut + groupe); ++k) {
            if (s.amplitudes[k] > s.amplitudes[haut]) {
                haut = k;
            }
        }
        t.frequences.push_back(s.frequence(haut));
        t.amplitudes.push_back(s.amplitudes[haut]);
    }
    return t;
}

std::string TextePics(const std::vector<Pic>& pics)
{
    std::string r;
    for (const Pic& p : pics) {
        r += FormatNombreChiffres(p.frequence, '.', 9) + " Hz : " + FormatNombre(p.amplitude, '.') + "\n";
    }
    return r;
}

} // namespace movanu
