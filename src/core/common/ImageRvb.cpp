#include "common/ImageRvb.h"

#include <fstream>

namespace movanu {

namespace {

void mot16(std::ofstream& f, std::uint16_t v)
{
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    f.write(b, 2);
}

void mot32(std::ofstream& f, std::uint32_t v)
{
    const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
        static_cast<char>(v >> 24)};
    f.write(b, 4);
}

} // namespace

bool EcritBmp24(const std::string& chemin, const ImageRvb& image)
{
    if (image.largeur <= 0 || image.hauteur <= 0
        || image.rvb.size() != static_cast<std::size_t>(image.largeur) * static_cast<std::size_t>(image.hauteur) * 3) {
        return false;
    }
    const std::uint32_t ligne = (static_cast<std::uint32_t>(image.largeur) * 3 + 3) & ~3u;
    const std::uint64_t donnees = static_cast<std::uint64_t>(ligne) * static_cast<std::uint64_t>(image.hauteur);
    if (donnees > 0xFFFFFFFFull - 54) {
        return false;
    }
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    if (!f) {
        return false;
    }
    f.write("BM", 2);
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
    std::vector<char> tampon(ligne, 0);
    for (int y = image.hauteur - 1; y >= 0; --y) {
        const std::uint8_t* src = image.pixel(0, y);
        for (int x = 0; x < image.largeur; ++x) {
            tampon[static_cast<std::size_t>(x) * 3] = static_cast<char>(src[x * 3 + 2]);
            tampon[static_cast<std::size_t>(x) * 3 + 1] = static_cast<char>(src[x * 3 + 1]);
            tampon[static_cast<std::size_t>(x) * 3 + 2] = static_cast<char>(src[x * 3]);
        }
        f.write(tampon.data(), static_cast<std::streamsize>(ligne));
    }
    f.flush();
    return static_cast<bool>(f);
}

} // namespace movanu
