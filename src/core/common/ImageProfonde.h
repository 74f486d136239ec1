// A picture's own samples when it has more than eight bits a channel (16-bit PNG or TIFF): rows
// from top to bottom, red, green and blue on 0..65535 (a grey picture repeats its grey). Empty
// for 8-bit pictures, whose `ImageRvb` is already exact.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace movanu {

struct ImageProfonde {
    int largeur = 0;
    int hauteur = 0;
    std::vector<std::uint16_t> rvb;

    bool vide() const { return rvb.empty(); }
    const std::uint16_t* pixel(int x, int y) const
    {
        return rvb.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(largeur) + static_cast<std::size_t>(x)) * 3;
    }
};

} // namespace movanu
