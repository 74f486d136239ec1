/*
 * Reads the input as a number with a comma, then with a full stop as separator, and traps when a
 * value formatted and read again moves by more than a relative 1e-5.
 */
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/Nombres.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view texte(reinterpret_cast<const char*>(data), size);
    for (char sep : {',', '.'}) {
        try {
            double v = movanu::LitNombre(texte, sep);
            // Whatever was read formats and reads back within the shown precision.
            if (std::isnormal(v)) {
                const double relu = movanu::LitNombre(movanu::FormatNombre(v, sep), sep);
                if (std::fabs(relu - v) > std::fabs(v) * 1e-5) {
                    __builtin_trap();
                }
            }
        } catch (const movanu::ErreurConversion&) { }
        // Outside the try: an exception thrown here would escape and stop the run.
        movanu::LitNombreUnite(texte, 2, sep);
    }
    return 0;
}
