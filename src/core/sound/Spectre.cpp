#include "sound/Spectre.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "common/Nombres.h"
#include "sound/Son.h"

namespace movanu {

namespace {

struct LibereFftw {
    void operator()(void* p) const { fftw_free(p); }
};
struct DetruitPlan {
    void operator()(fftw_plan_s* p) const { fftw_destroy_plan(p); }
};

std::size_t puissanceDeDeux(std::size_t n)
{
    std::size_t p = 1;
    while (p < n) {
        p <<= 1;
    }
    return p;
}

} // namespace

Spectre CalculeSpectre(const TTamponSon& son, std::uint32_t Fech, std::int32_t debut, std::int32_t fin)
{
    Spectre s;
    if (Fech == 0 || fin - debut < 1 || debut < 0) {
        return s;
    }
    const std::size_t n = static_cast<std::size_t>(fin - debut + 1);
    const std::size_t taille = std::max<std::size_t>(puissanceDeDeux(4 * n), 1024);
    std::unique_ptr<double, LibereFftw> entree(static_cast<double*>(fftw_malloc(sizeof(double) * taille)));
    std::unique_ptr<fftw_complex, LibereFftw> sortie(
        static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * (taille / 2 + 1))));
    // Planned before the data are written: planning may scribble over the arrays.
    std::unique_ptr<fftw_plan_s, DetruitPlan> plan(
        fftw_plan_dft_r2c_1d(static_cast<int>(taille), entree.get(), sortie.get(), FFTW_ESTIMATE));
    double somme = 0;
    for (std::size_t i = 0; i < n; ++i) {
        somme += son.gauche(debut + static_cast<std::int32_t>(i));
    }
    const double moyenne = somme / static_cast<double>(n);
    double poids = 0;
    for (std::size_t i = 0; i < taille; ++i) {
        if (i < n) {
            const double w = n > 1 ? 0.5 * (1 - std::cos(2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n - 1))) : 1;
            poids += w;
            // Less the mean, so that an offset does not hide the low frequencies under its peak.
            entree.get()[i] = w * (son.gauche(debut + static_cast<std::int32_t>(i)) - moyenne);
        } else {
            entree.get()[i] = 0;
        }
    }
    fftw_execute(plan.get());
    s.pas = static_cast<double>(Fech) / static_cast<double>(taille);
    s.amplitudes.resize(taille / 2 + 1);
    for (std::size_t k = 0; k < s.amplitudes.size(); ++k) {
        const double re = sortie.get()[k][0];
        const double im = sortie.get()[k][1];
        s.amplitudes[k] = (k == 0 ? 1.0 : 2.0) * std::hypot(re, im) / poids;
    }
    return s;
}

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
        if (a[k] < seuilRelatif * plusHaut || a[k] < a[k - 1] || a[k] <= a[k + 1]) {
            continue;
        }
        double decalage = 0;
        double hauteur = a[k];
        if (a[k - 1] > 0 && a[k + 1] > 0) {
            const double g = std::log(a[k - 1]);
            const double c = std::log(a[k]);
            const double d = std::log(a[k + 1]);
            const double courbure = g - 2 * c + d;
            if (courbure < 0) {
                decalage = 0.5 * (g - d) / courbure;
                hauteur = std::exp(c - 0.25 * (g - d) * decalage);
            }
        }
        pics.push_back({s.frequence(k) + decalage * s.pas, hauteur});
    }
    std::sort(pics.begin(), pics.end(), [](const Pic& x, const Pic& y) { return x.amplitude > y.amplitude; });
    if (pics.size() > nombreMax) {
        pics.resize(nombreMax);
    }
    return pics;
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
