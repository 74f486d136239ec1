/*
 * Checks bytes in one forward pass: the lead byte fixes the sequence's length and smallest allowed
 * code point, continuation bytes supply six bits each, and the first violation ends the scan.
 */
#include "common/Utf8.h"

namespace movanu {

bool EstUtf8Valide(std::string_view texte)
{
    std::size_t i = 0;
    const std::size_t n = texte.size();
    auto octet = [&](std::size_t k) { return static_cast<unsigned char>(texte[k]); };
    while (i < n) {
        unsigned char c = octet(i);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t suite = 0;
        char32_t code = 0;
        char32_t minimum = 0;
        if ((c & 0xE0) == 0xC0) {
            suite = 1;
            code = c & 0x1F;
            minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            suite = 2;
            code = c & 0x0F;
            minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            suite = 3;
            code = c & 0x07;
            minimum = 0x10000;
        } else {
            return false;
        }
        // i + suite is the sequence's last index: E2 82 alone gives 0 + 2 >= 2 and is refused
        // before any read past the end.
        if (i + suite >= n) {
            return false;
        }
        for (std::size_t k = 1; k <= suite; ++k) {
            unsigned char s = octet(i + k);
            if ((s & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (s & 0x3F);
        }
        // C0 80 decodes to 0, under its minimum 0x80; F4 90 80 80 gives 0x110000, over the limit.
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += suite + 1;
    }
    return true;
}

} // namespace movanu
