// A frame as the codec gave it (YUV 4:2:0 for most films): half the bytes of the same frame in RGB,
// so that twice as many fit in the frame cache; turned into RGB when it is shown.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/ImageRvb.h"

struct AVFrame;

namespace movanu::plateforme {

struct LibereTrame {
    void operator()(AVFrame* f) const;
};

struct ImageCodee {
    int format = -1; // AVPixelFormat
    int largeur = 0;
    int hauteur = 0;
    std::array<int, 4> pas{}; // bytes per row of each plane
    std::array<const std::uint8_t*, 4> plans{}; // into `octets`, or into `trame`
    // Either our own copy (of FFMS2's frames, which it writes over at the next one)...
    std::vector<std::uint8_t, SansMiseAZero<std::uint8_t>> octets;
    // ...or a reference to the frame FFmpeg decoded: no copy, and its memory goes back to the
    // decoder's pool when the cache lets it go.
    std::unique_ptr<AVFrame, LibereTrame> trame;

    // The bytes of its own copy, 0 for a reference (which is never written over).
    std::size_t taille() const { return octets.size(); }
};

} // namespace movanu::plateforme
