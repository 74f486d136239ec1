/*
 * Reduces axis settings to the form in which they apply, and refuses those that give no scale. The
 * refusal is judged on the reduced copy, so a value the chosen mode ignores, such as a zero X
 * length on orthonormal axes, cannot cause one.
 */
#include "image/ReglagesEchelle.h"

#include <algorithm>

namespace movanu {

std::optional<std::string> ReglagesEchelle::Refus() const
{
    const ReglagesEchelle r = Normalises();
    if ((r.LogY && (r.LongueurY <= 0 || r.OrigineY <= 0)) || (r.LogX && (r.LongueurX <= 0 || r.OrigineX <= 0))) {
        return "Sur un axe logarithmique, la valeur à l'origine et la valeur au bout du vecteur doivent être positives.";
    }
    if ((r.LogY && r.LongueurY == r.OrigineY) || (r.LogX && r.LongueurX == r.OrigineX)) {
        return "Sur un axe logarithmique, la valeur au début du vecteur et celle à son bout doivent différer.";
    }
    // X needs its own test only with two free axes; in the other modes it has just taken Y's
    // length.
    if (r.LongueurY == 0 || (r.ModeAxes == 1 && r.LongueurX == 0)) {
        return "Une longueur d'échelle nulle ne donne pas d'échelle : donnez une longueur non nulle.";
    }
    return std::nullopt;
}

ReglagesEchelle ReglagesEchelle::Normalises() const
{
    ReglagesEchelle r = *this;
    r.ModeAxes = std::clamp(r.ModeAxes, 0, 2);
    r.NbreSerie = std::clamp(r.NbreSerie, 1, 3);
    if (r.ModeAxes != 1) {
        r.LongueurX = r.LongueurY;
        r.LogX = false;
    }
    if (r.ModeAxes == 2) {
        r.uniteX = r.uniteY;
    }
    if (!r.AvecReference) {
        r.Increment = 1;
    }
    return r;
}

} // namespace movanu
