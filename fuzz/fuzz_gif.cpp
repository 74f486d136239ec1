/*
 * Decodes the input as a GIF held in memory and traps when a progress value leaves 0 to 100 or the
 * buffer is not exactly width x height x 3 bytes; ErreurImage is an accepted outcome.
 */
#include <cstddef>
#include <cstdint>

#include "shell/ConvertitGif.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        movanu::ImageRvb image = movanu::LitGifMemoire(
            data, size,
            [](movanu::EtapeProgres, int p) {
                if (p < 0 || p > 100) {
                    __builtin_trap();
                }
            },
            1000 * 1000);
        if (image.rvb.size() != static_cast<std::size_t>(image.largeur) * static_cast<std::size_t>(image.hauteur) * 3) {
            __builtin_trap();
        }
    } catch (const movanu::ErreurImage&) { }
    return 0;
}
