/*
 * Checks the frames a scanner delivers and merges them into one 8-bit RGB picture. The shape check
 * comes first everywhere, because the later divisions by the row sizes and the reads inside each
 * row rely on it. Assembly then settles a common width and height, converts sample by sample, and
 * hands over the picture only once it is complete: on any refusal the caller's image keeps its
 * content.
 */
#include "image/TrameScan.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace movanu {

namespace {

// Sample c of pixel x in a row, brought to 8 bits; the row holds at least the pixels' bytes.
std::uint8_t echantillon(const TrameScan& t, const std::uint8_t* ligne, int x, int c)
{
    const long k = static_cast<long>(x) * t.canaux() + c;
    switch (t.profondeur) {
    case 1: {
        // Bits run from the most significant down: sample 10 is in byte 1, shifted right by 5.
        const bool bit = (ligne[k / 8] >> (7 - k % 8)) & 1;
        // Line art: a set bit is black; in colour a set bit is the channel lit.
        return t.canaux() == 1 ? (bit ? 0 : 255) : (bit ? 255 : 0);
    }
    case 16: {
        std::uint16_t v = 0;
        // Copied rather than read through a cast pointer, since a row may start at an odd address.
        std::memcpy(&v, ligne + 2 * k, 2); // the machine's byte order, as SANE sends it
        return static_cast<std::uint8_t>(v >> 8);
    }
    default: return ligne[k];
    }
}

long octetsUtiles(const TrameScan& t)
{
    // Rounded up to a whole byte: 10 grey pixels of 1 bit need (10 + 7) / 8 = 2 bytes.
    return (static_cast<long>(t.pixelsParLigne) * t.canaux() * t.profondeur + 7) / 8;
}

} // namespace

std::optional<std::string> DefautTrame(const TrameScan& t)
{
    if (t.pixelsParLigne <= 0 || t.octetsParLigne <= 0 || (t.profondeur != 1 && t.profondeur != 8 && t.profondeur != 16)) {
        return "Le scanner envoie une image dans un format non pris en charge.";
    }
    if (t.octetsParLigne < octetsUtiles(t)) {
        return "Le scanner envoie des lignes plus courtes que leurs pixels : image illisible.";
    }
    return std::nullopt;
}

long OctetsMaxTrame(const TrameScan& t, long pixelsMax)
{
    if (DefautTrame(t)) {
        return 0;
    }
    // The division drops a partial row: 1000 pixels at 300 per row allow 3 rows. One row is the
    // minimum, even when it is wider than the limit.
    return std::max(1L, pixelsMax / t.pixelsParLigne) * t.octetsParLigne;
}

bool AssembleScan(const std::vector<TrameScan>& trames, ImageRvb& image, std::string* erreur)
{
    auto refuse = [&](const std::string& raison) {
        if (erreur) {
            *erreur = raison;
        }
        return false;
    };
    if (trames.empty()) {
        return refuse("Le scanner n'a envoyé aucune image.");
    }
    for (const TrameScan& t : trames) {
        if (auto d = DefautTrame(t)) {
            return refuse(*d);
        }
    }
    // Rows every frame holds in full (a hand scanner does not know its height beforehand).
    const int largeur = trames[0].pixelsParLigne;
    long hauteur = -1;
    for (const TrameScan& t : trames) {
        // An unfinished last row is dropped by the division, and the shortest frame decides: 100,
        // 98 and 99 rows give 98.
        const long lignes = static_cast<long>(t.octets.size()) / t.octetsParLigne;
        hauteur = hauteur < 0 ? lignes : std::min(hauteur, lignes);
        if (t.pixelsParLigne != largeur) {
            return refuse("Le scanner envoie des passes de largeurs différentes : image illisible.");
        }
    }
    if (hauteur <= 0) {
        return refuse("Le scanner n'a envoyé aucune image.");
    }
    // Dividing the limit avoids a product that could overflow, and keeps the height small enough
    // for the cast to int below.
    if (hauteur > (1L << 30) / std::max(largeur, 1)) {
        return refuse("L'image numérisée est trop grande : choisir une résolution plus faible.");
    }
    try {
        ImageRvb sortie(largeur, static_cast<int>(hauteur));
        for (const TrameScan& t : trames) {
            // The byte of each RGB pixel that a single-colour pass fills. It leaves the other two
            // alone, so the three passes may come in any order; -1 stands for grey or full colour.
            const int cible = t.format == TrameScan::Format::Rouge ? 0
                : t.format == TrameScan::Format::Vert               ? 1
                : t.format == TrameScan::Format::Bleu               ? 2
                                                                    : -1;
            for (int y = 0; y < hauteur; ++y) {
                const std::uint8_t* ligne = t.octets.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(t.octetsParLigne);
                std::uint8_t* p = sortie.pixel(0, y);
                for (int x = 0; x < largeur; ++x, p += 3) {
                    if (t.canaux() == 3) {
                        for (int c = 0; c < 3; ++c) {
                            p[c] = echantillon(t, ligne, x, c);
                        }
                    } else if (cible >= 0) {
                        p[cible] = echantillon(t, ligne, x, 0);
                    } else {
                        p[0] = p[1] = p[2] = echantillon(t, ligne, x, 0);
                    }
                }
            }
        }
        image = std::move(sortie);
    } catch (const std::bad_alloc&) {
        return refuse("Mémoire insuffisante pour l'image numérisée : choisir une résolution plus faible.");
    }
    return true;
}

} // namespace movanu
