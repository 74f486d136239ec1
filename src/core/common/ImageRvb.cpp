/*
 * Serialises an in-memory picture as a BMP: a 54-byte header, then the rows from last to first
 * through one reused row buffer. Every write goes through a FichierAtomique, and its first failure
 * ends the function with that object's reason copied out.
 */
#include "common/ImageRvb.h"

#include "common/FichierAtomique.h"

namespace movanu {

namespace {

// Shifts put the low byte first whatever the host's byte order, as BMP requires.
void mot16(std::string& f, std::uint16_t v)
{
    f += static_cast<char>(v & 0xFF);
    f += static_cast<char>(v >> 8);
}

void mot32(std::string& f, std::uint32_t v)
{
    mot16(f, static_cast<std::uint16_t>(v & 0xFFFF));
    mot16(f, static_cast<std::uint16_t>(v >> 16));
}

} // namespace

bool EcritBmp24(const std::string& chemin, const ImageRvb& image, std::string* raison)
{
    // The exact size check keeps the row loop inside rvb. Refusals before the file is opened leave
    // raison untouched.
    if (image.largeur <= 0 || image.hauteur <= 0
        || image.rvb.size() != static_cast<std::size_t>(image.largeur) * static_cast<std::size_t>(image.hauteur) * 3) {
        return false;
    }
    // BMP rows occupy a multiple of four bytes: a width of 5 needs 15 bytes and takes 16.
    const std::uint32_t ligne = (static_cast<std::uint32_t>(image.largeur) * 3 + 3) & ~3u;
    const std::uint64_t donnees = static_cast<std::uint64_t>(ligne) * static_cast<std::uint64_t>(image.hauteur);
    // The header holds the total size in 32 bits, so data and header together must fit.
    if (donnees > 0xFFFFFFFFull - 54) {
        return false;
    }
    FichierAtomique fichier(chemin);
    const auto echec = [&] {
        if (raison) {
            *raison = fichier.raison();
        }
        return false;
    };
    if (!fichier.ouvre()) {
        return echec();
    }
    std::string f = "BM";
    mot32(f, static_cast<std::uint32_t>(54 + donnees));
    mot32(f, 0);
    mot32(f, 54);
    mot32(f, 40);
    mot32(f, static_cast<std::uint32_t>(image.largeur));
    mot32(f, static_cast<std::uint32_t>(image.hauteur)); // positive: rows stored bottom-up
    mot16(f, 1);
    mot16(f, 24);
    mot32(f, 0);
    mot32(f, static_cast<std::uint32_t>(donnees));
    mot32(f, 2835); // 72 dpi
    mot32(f, 2835);
    mot32(f, 0);
    mot32(f, 0);
    if (!fichier.ecrit(f)) {
        return echec();
    }
    // Zeroed once; the pixel loop never touches the padding bytes, so they stay zero in each row.
    std::vector<char> tampon(ligne, 0);
    for (int y = image.hauteur - 1; y >= 0; --y) {
        const std::uint8_t* src = image.pixel(0, y);
        for (int x = 0; x < image.largeur; ++x) {
            // BMP stores blue, green, red, hence the swapped indices.
            tampon[static_cast<std::size_t>(x) * 3] = static_cast<char>(src[x * 3 + 2]);
            tampon[static_cast<std::size_t>(x) * 3 + 1] = static_cast<char>(src[x * 3 + 1]);
            tampon[static_cast<std::size_t>(x) * 3 + 2] = static_cast<char>(src[x * 3]);
        }
        if (!fichier.ecrit(tampon.data(), ligne)) {
            return echec();
        }
    }
    return fichier.termine() || echec();
}

} // namespace movanu
