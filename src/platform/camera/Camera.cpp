#include "platform/camera/Camera.h"

namespace movanu::plateforme {

void LuminanceVideo(const std::uint8_t* rvb, std::size_t pixels, std::uint8_t* luminance)
{
    // Y = 16 + (65.738 R + 129.057 G + 25.064 B) / 256, in integers scaled by 256.
    for (std::size_t i = 0; i < pixels; ++i, rvb += 3) {
        luminance[i] = static_cast<std::uint8_t>((4096 + 66 * rvb[0] + 129 * rvb[1] + 25 * rvb[2] + 128) >> 8);
    }
}

} // namespace movanu::plateforme
