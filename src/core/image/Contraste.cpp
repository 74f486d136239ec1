#include "image/Contraste.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

namespace movanu {

CourbeContraste CalculeCourbeContraste(int niveauReference, int positionGamma)
{
    const double g = std::exp(3.0 * positionGamma / kPositionGammaMax);
    CourbeContraste c{};
    for (int v = 0; v < 256; ++v) {
        const double sortie = std::round(g * (v - niveauReference)) + 128;
        c[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(std::clamp(sortie, 0.0, 255.0));
    }
    return c;
}

namespace {

// Two channel values at a time through a table of 65536 pairs: half the lookups of a byte table,
// and the table (128 KiB) stays in the second-level cache.
using TablePaires = std::vector<std::uint16_t>;

TablePaires tablePaires(const CourbeContraste& c)
{
    TablePaires t(65536);
    for (std::size_t a = 0; a < 256; ++a) {
        for (std::size_t b = 0; b < 256; ++b) {
            // Bytes in memory order whatever the machine's order: the pair is read and written
            // through memcpy.
            const std::uint8_t octets[2] = {c[a], c[b]};
            const std::uint8_t entree[2] = {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b)};
            std::uint16_t cle = 0;
            std::uint16_t valeur = 0;
            std::memcpy(&cle, entree, 2);
            std::memcpy(&valeur, octets, 2);
            t[cle] = valeur;
        }
    }
    return t;
}

void ligne(const CourbeContraste& c, const TablePaires& t, const std::uint8_t* s, std::uint8_t* d, std::size_t n)
{
    std::size_t i = 0;
    const std::uint16_t* table = t.data();
    for (; i + 8 <= n; i += 8) {
        std::uint64_t mot = 0;
        std::memcpy(&mot, s + i, 8);
        const std::uint64_t sortie = static_cast<std::uint64_t>(table[mot & 0xFFFF])
            | static_cast<std::uint64_t>(table[(mot >> 16) & 0xFFFF]) << 16
            | static_cast<std::uint64_t>(table[(mot >> 32) & 0xFFFF]) << 32
            | static_cast<std::uint64_t>(table[mot >> 48]) << 48;
        std::memcpy(d + i, &sortie, 8);
    }
    for (; i < n; ++i) {
        d[i] = c[s[i]];
    }
}

// Puts back the black pixels of a source row (three zero bytes), skipping eight bytes at a time
// where none is zero.
void remetNoirs(const std::uint8_t* s, std::uint8_t* d, std::size_t n)
{
    std::size_t i = 0;
    while (i < n) {
        if (i + 8 <= n) {
            std::uint64_t mot = 0;
            std::memcpy(&mot, s + i, 8);
            const bool zero = ((mot - 0x0101010101010101ULL) & ~mot & 0x8080808080808080ULL) != 0;
            if (!zero) {
                i += 8;
                continue;
            }
        }
        // Pixels touching bytes i .. i+7.
        const std::size_t fin = std::min(n, i + 8);
        for (std::size_t px = i / 3 * 3; px < fin; px += 3) {
            if ((s[px] | s[px + 1] | s[px + 2]) == 0) {
                d[px] = d[px + 1] = d[px + 2] = 0;
            }
        }
        i = fin;
    }
}

} // namespace

void AppliqueContraste(const CourbeContraste& courbe, const std::uint8_t* source, std::size_t pasSource,
    std::uint8_t* destination, std::size_t pasDestination, int largeur, int hauteur)
{
    if (largeur <= 0 || hauteur <= 0) {
        return;
    }
    bool identite = true;
    for (int v = 0; v < 256 && identite; ++v) {
        identite = courbe[static_cast<std::size_t>(v)] == v;
    }
    // When the curve keeps 0 at 0 (the reference at 128 or above), black needs no second look.
    const bool noirGarde = courbe[0] == 0;
    const std::size_t n = static_cast<std::size_t>(largeur) * 3;
    const TablePaires t = identite ? TablePaires{} : tablePaires(courbe);
    const auto bande = [&](int debut, int fin) {
        for (int y = debut; y < fin; ++y) {
            const std::uint8_t* s = source + static_cast<std::size_t>(y) * pasSource;
            std::uint8_t* d = destination + static_cast<std::size_t>(y) * pasDestination;
            if (identite) {
                std::memcpy(d, s, n);
                continue;
            }
            ligne(courbe, t, s, d, n);
            if (!noirGarde) {
                remetNoirs(s, d, n);
            }
        }
    };
    // A photo is shared out in bands of rows, one per core (the slider drags over 12 megapixels);
    // a small picture is not worth a thread.
    const long pixels = static_cast<long>(largeur) * hauteur;
    const int coeurs = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, 8U));
    const int bandes = pixels < 500000 ? 1 : std::min(coeurs, hauteur);
    std::vector<std::thread> aides;
    for (int b = 1; b < bandes; ++b) {
        aides.emplace_back(bande, hauteur * b / bandes, hauteur * (b + 1) / bandes);
    }
    bande(0, hauteur / bandes);
    for (auto& a : aides) {
        a.join();
    }
}

int NiveauSousPosition(int x, int largeurBoite)
{
    if (largeurBoite <= 0) {
        return 128;
    }
    return std::clamp(x * 255 / largeurBoite, 0, 255);
}

int PositionDuNiveau(int niveau, int largeurBoite)
{
    return niveau * largeurBoite / 255;
}

} // namespace movanu
