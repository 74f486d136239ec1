// A scanner's frames as any device could announce and send them: the first bytes give each frame's
// shape, the rest its data. The frames are checked and assembled as a scan's are.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "image/TrameScan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr long kPixelsMax = 1000 * 1000;
    std::size_t pos = 0;
    auto lit = [&](int octets) {
        std::int32_t v = 0;
        for (int k = 0; k < octets && pos < size; ++k) {
            v = static_cast<std::int32_t>(static_cast<std::uint32_t>(v) << 8 | data[pos++]);
        }
        return v;
    };
    std::vector<movanu::TrameScan> trames;
    const int nombre = 1 + (pos < size ? data[pos++] % 3 : 0);
    for (int i = 0; i < nombre; ++i) {
        movanu::TrameScan t;
        t.format = static_cast<movanu::TrameScan::Format>((pos < size ? data[pos++] : 0) % 5);
        t.pixelsParLigne = lit(2);
        t.octetsParLigne = lit(2) - 16; // negative ones too
        t.profondeur = lit(1);
        if (movanu::DefautTrame(t)) {
            trames.push_back(t); // assembling must refuse it
            continue;
        }
        // The device's data, up to what the cap lets through (as the scan loop does).
        const long max = movanu::OctetsMaxTrame(t, kPixelsMax);
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(max), (size - pos) / static_cast<std::size_t>(nombre - i));
        t.octets.assign(data + pos, data + pos + n);
        pos += n;
        trames.push_back(std::move(t));
    }
    movanu::ImageRvb image;
    std::string erreur;
    if (movanu::AssembleScan(trames, image, &erreur)) {
        if (image.largeur <= 0 || image.hauteur <= 0 || static_cast<long>(image.largeur) * image.hauteur > kPixelsMax * 2
            || image.rvb.size() != static_cast<std::size_t>(image.largeur) * static_cast<std::size_t>(image.hauteur) * 3) {
            __builtin_trap();
        }
    } else if (erreur.empty()) {
        __builtin_trap();
    }
    return 0;
}
