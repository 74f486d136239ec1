/*
 * Builds the text of the pointing table from the model: headers first, then the complete rows,
 * then the row in progress if it has a clicked mobile. One lambda formats both kinds of row, so
 * they share the same width and column order.
 */
#include "video/TableauPointage.h"

#include <algorithm>

namespace movanu {

TableauPointage ContenuTableau(const ModeleVideo& m, bool mesureEnCours, char separateur)
{
    TableauPointage t;
    const int n = m.NbrePoints;
    t.entetes.push_back("t(s)");
    for (int j = 1; j <= n; ++j) {
        const std::string suffixe = n == 1 ? "" : std::to_string(j);
        t.entetes.push_back("x" + suffixe + "(m)");
        t.entetes.push_back("y" + suffixe + "(m)");
    }
    const auto ligne = [&](int i, int mobiles) {
        // Full width from the start: mobile j fills cells 2j-1 and 2j, the layout MobileDeColonne
        // inverts, and unclicked mobiles stay empty.
        std::vector<std::string> l(static_cast<std::size_t>(2 * n + 1));
        l[0] = m.TexteTemps(i, separateur);
        for (int j = 1; j <= mobiles; ++j) {
            l[static_cast<std::size_t>(2 * j - 1)] = m.TexteX(j, i, separateur);
            l[static_cast<std::size_t>(2 * j)] = m.TexteY(j, i, separateur);
        }
        return l;
    };
    for (int i = 0; i < m.NbreLignes; ++i) {
        t.lignes.push_back(ligne(i, n));
    }
    // The row being pointed: the mobiles already clicked (a moving origin alone shows nothing).
    const int partiels = mesureEnCours ? std::min(m.PointCourant - 1, n) : 0;
    // A full table has no slot at index NbreLignes, so reading one would run past the arrays.
    if (partiels >= 1 && m.NbreLignes < kLignesMax) {
        t.lignes.push_back(ligne(m.NbreLignes, partiels));
    }
    return t;
}

} // namespace movanu
