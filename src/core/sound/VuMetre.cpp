/*
 * Measures each recorded buffer and holds the highest of the latest levels; choisitMode must set
 * the sample size and history length before ajoute takes buffers of a new format.
 */
#include "sound/VuMetre.h"

#include <algorithm>
#include <cstdlib>

namespace movanu {

void VuMetre::choisitMode(int Fech, bool son8Bits)
{
    Son8Bits_ = son8Bits;
    const int diviseur = Fech > 0 ? std::max(1, 44100 / Fech) : 1; // rates above 44100 Hz keep the full length
    // 16-bit sound at 22050 Hz keeps 32 / 2 = 16 older levels.
    NbHisto_ = std::clamp((son8Bits ? 16 : 32) / diviseur, 1, 32);
    Historique_.fill(0);
}

int VuMetre::Niveau(const std::uint8_t* donnees, std::size_t taille, bool son8Bits)
{
    int niveau = 0;
    if (son8Bits) {
        for (std::size_t i = 0; i < taille; ++i) {
            niveau = std::max(niveau, donnees[i] - 128);
        }
        return niveau;
    }
    for (std::size_t i = 0; i + 1 < taille; i += 2) {
        const auto v = static_cast<std::int16_t>(static_cast<std::uint16_t>(donnees[i] | (donnees[i + 1] << 8)));
        niveau = std::max(niveau, std::abs(static_cast<int>(v)) / 256);
    }
    return niveau;
}

int VuMetre::ajoute(const std::uint8_t* donnees, std::size_t taille)
{
    const int n = Niveau(donnees, taille, Son8Bits_);
    const auto dernier = static_cast<std::size_t>(NbHisto_);
    // Entries 1 to NbHisto_ move down one place, dropping the oldest, and the newest goes at index
    // NbHisto_: a history of 32 therefore needs 33 places.
    std::copy(Historique_.begin() + 1, Historique_.begin() + static_cast<std::ptrdiff_t>(dernier) + 1, Historique_.begin());
    Historique_[dernier] = n;
    return *std::max_element(Historique_.begin(), Historique_.begin() + static_cast<std::ptrdiff_t>(dernier) + 1);
}

} // namespace movanu
