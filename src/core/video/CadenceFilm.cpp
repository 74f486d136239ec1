/*
 * Derives a film's rate from the time stamps of its frames, then decides whether a whole number
 * can stand for it. LitCadenceFilm fills the mean, the variable flag and the whole rate in that
 * order, and TexteCadenceHorsBoite words only what the whole rate leaves unsaid.
 */
#include "video/CadenceFilm.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace movanu {

CadenceFilm LitCadenceFilm(const SourceImages& source)
{
    CadenceFilm c;
    const int n = source.infos().images;
    if (n < 2) {
        if (source.infos().dureeMs > 0 && n == 1) {
            c.imagesParSeconde = 1000.0 / static_cast<double>(source.infos().dureeMs);
        }
    } else {
        // n frames span n - 1 intervals: five frames from 0 to 160 ms give 40 ms, so 25 images/s.
        const double moyenne = (source.tempsImage(n - 1) - source.tempsImage(0)) / (n - 1);
        if (moyenne > 0) {
            c.imagesParSeconde = 1000 / moyenne;
            for (int i = 1; i < n; ++i) {
                // For 40 ms frames 1 % is 0.4 ms, so the 1.01 ms floor decides; the percentage
                // takes over above 101 ms.
                const double pas = source.tempsImage(i) - source.tempsImage(i - 1);
                // Millisecond timestamps (Matroska, some AVI) jitter by up to one millisecond.
                if (std::fabs(pas - moyenne) > std::max(0.01 * moyenne, 1.01)) {
                    c.variable = true;
                    break;
                }
            }
        }
    }
    const double arrondi = std::nearbyint(c.imagesParSeconde);
    // 29.97 is 0.03 away from 30, so it gets no whole rate.
    if (!c.variable && arrondi >= 1 && arrondi <= 100 && std::fabs(c.imagesParSeconde - arrondi) < 0.02) {
        c.entiere = static_cast<int>(arrondi);
    }
    return c;
}

std::string TexteCadenceHorsBoite(const CadenceFilm& c)
{
    if (c.entiere > 0 || c.imagesParSeconde <= 0) {
        return {};
    }
    if (c.variable) {
        return "film : cadence variable";
    }
    char t[64];
    std::snprintf(t, sizeof t, "film : %.5g images/s", c.imagesParSeconde);
    return t;
}

} // namespace movanu
