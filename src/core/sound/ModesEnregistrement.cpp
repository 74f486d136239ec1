/*
 * Filters a fixed list of mono recording modes through the caller's test, then picks the entry to
 * select: an exact match of rate and sample size first, else a given index brought inside the
 * filtered list.
 */
#include "sound/ModesEnregistrement.h"

#include <algorithm>

namespace movanu {

const std::array<TModeEnreg, 6>& ModesCandidats()
{
    static const std::array<TModeEnreg, 6> modes = [] {
        std::array<TModeEnreg, 6> m;
        std::size_t i = 0;
        for (int fech : {11025, 22050, 44100}) {
            for (int bits : {8, 16}) {
                m[i++] = TModeEnreg{std::to_string(fech) + " Hz " + std::to_string(bits) + " bits", false, fech, bits};
            }
        }
        return m;
    }();
    return modes;
}

ChoixModes ChoisitModes(const std::function<bool(const TModeEnreg&)>& supporte, int Fech, int NbBits, int ModeEnreg)
{
    ChoixModes c;
    for (const TModeEnreg& m : ModesCandidats()) {
        if (!supporte(m)) {
            continue;
        }
        // The index is taken before the push, so it counts kept modes: with 11025 Hz 8 bits
        // refused, 11025 Hz 16 bits is item 0.
        if (m.Fech == Fech && m.NbBits == NbBits) {
            c.Selection = static_cast<int>(c.Modes.size());
        }
        c.Modes.push_back(m);
    }
    if (c.Selection < 0 && !c.Modes.empty() && ModeEnreg >= 0) {
        c.Selection = std::min(ModeEnreg, static_cast<int>(c.Modes.size()) - 1);
    }
    return c;
}

} // namespace movanu
