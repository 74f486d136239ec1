// A frame as the codec gave it (YUV 4:2:0 for most films): half the bytes of the same frame in RGB,
// so that twice as many fit in the frame cache; turned into RGB when it is shown.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "common/ImageRvb.h"

namespace movanu::plateforme {

struct ImageCodee {
    int format = -1; // AVPixelFormat
    int largeur = 0;
    int hauteur = 0;
    std::array<int, 4> pas{}; // bytes per row of each plane
    std::array<std::size_t, 4> debut{}; // where each plane starts in `octets`
    std::vector<std::uint8_t, SansMiseAZero<std::uint8_t>> octets;

    std::size_t taille() const { return octets.size(); }
};

} // namespace movanu::plateforme
