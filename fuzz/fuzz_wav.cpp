/*
 * Loads the input as a WAV stream, traps when an accepted file has a selection outside its samples
 * or a zero rate, then computes the decimation and transfer table for that selection.
 */
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "sound/Son.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Kept from one input to the next, so each run loads into the same buffer.
    static auto tampon = std::make_unique<movanu::TTamponSon>();
    std::istringstream flux(std::string(reinterpret_cast<const char*>(data), size));
    const movanu::ResultatWav r = movanu::ChargeWavFlux(flux, *tampon);
    if (r.ok) {
        if (r.NbEchantillons < 1 || r.DebutSel < 0 || r.FinSel < r.DebutSel || r.FinSel >= r.NbEchantillons || r.Fech == 0) {
            __builtin_trap();
        }
        movanu::Decimation d;
        movanu::CalculePas(r.Fech, r.DebutSel, r.FinSel, d);
        const auto t = movanu::TableTransfertSon(*tampon, r.Fech, r.DebutSel, r.FinSel, d.PasEch, true, std::nullopt);
        (void)t;
    }
    return 0;
}
