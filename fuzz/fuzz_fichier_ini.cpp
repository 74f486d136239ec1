/*
 * Parses the input as INI text, reads each key as an integer and as a real, then traps unless the
 * text written from it parses and writes back to itself.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/FichierIni.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    movanu::FichierIni ini;
    ini.chargeTexte(std::string(reinterpret_cast<const char*>(data), size));
    for (const auto& s : ini.Sections()) {
        for (const auto& c : ini.Cles(s)) {
            ini.ReadInteger(s, c, 0);
            ini.ReadFloat(s, c, 0);
        }
    }
    // What we write must read back the same.
    movanu::FichierIni relu;
    relu.chargeTexte(ini.texte());
    if (relu.texte() != ini.texte()) {
        __builtin_trap();
    }
    return 0;
}
