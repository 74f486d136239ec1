// A picture in memory: rows from top to bottom, three bytes per pixel (red, green, blue).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace movanu {

struct ImageRvb {
    int largeur = 0;
    int hauteur = 0;
    std::vector<std::uint8_t> rvb;

    ImageRvb() = default;
    ImageRvb(int l, int h)
        : largeur(l)
        , hauteur(h)
        , rvb(static_cast<std::size_t>(l) * static_cast<std::size_t>(h) * 3, 0)
    { }

    std::uint8_t* pixel(int x, int y)
    {
        return rvb.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(largeur) + static_cast<std::size_t>(x)) * 3;
    }
    const std::uint8_t* pixel(int x, int y) const
    {
        return rvb.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(largeur) + static_cast<std::size_t>(x)) * 3;
    }
};

// Writes a 24-bit uncompressed BMP. Returns false when the file cannot be written.
bool EcritBmp24(const std::string& chemin, const ImageRvb& image);

} // namespace movanu
