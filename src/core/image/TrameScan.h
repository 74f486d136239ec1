// A scanner's frames as the device sends them (rows of `octetsParLigne` bytes, samples of 1, 8 or
// 16 bits), checked and assembled into one RGB picture. Every size comes from the device: nothing
// is trusted before it is checked.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/ImageRvb.h"

namespace movanu {

struct TrameScan {
    enum class Format { Gris, Rvb, Rouge, Vert, Bleu };
    Format format = Format::Gris;
    int pixelsParLigne = 0;
    int octetsParLigne = 0;
    int profondeur = 8; // bits per sample
    std::vector<std::uint8_t> octets;

    int canaux() const { return format == Format::Rvb ? 3 : 1; }
};

// Why a frame's announced shape cannot be read (a row shorter than its pixels, a depth other than
// 1, 8 or 16...), in French; nothing when it can.
std::optional<std::string> DefautTrame(const TrameScan& t);

// The most bytes of this frame worth receiving: `pixelsMax` pixels' worth of whole rows, so that
// the RGB picture made from them stays within `pixelsMax` whatever the depth.
long OctetsMaxTrame(const TrameScan& t, long pixelsMax);

// One RGB picture from one frame (grey or colour) or three (red, green, blue), of the rows every
// frame holds in full. False, with the reason in French, when the frames do not make a picture.
bool AssembleScan(const std::vector<TrameScan>& trames, ImageRvb& image, std::string* erreur);

} // namespace movanu
