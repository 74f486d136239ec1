/*
 * Loads the input as INI text, reads the options from it and traps when one of the checked fields
 * is out of range, then writes the options back into the same object.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "orvanel/core/ImageIni.h"
#include "orvanel/core/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    orvanel::ImageIni ini;
    ini.chargeTexte(std::string(reinterpret_cast<const char*>(data), size));
    orvanel::Options o;
    // The callback answers true to whatever string it is given.
    orvanel::LitOptions(ini, o, [](const std::string&) { return true; });
    // Whatever was read stays within the controls' ranges.
    if (o.NbrePointsDerivee < 3 || o.NbrePointsDerivee > 11 || o.DegreLissage < 1 || o.DegreLissage > 3 || o.IndexFonteEcran > 1
        || o.ProgrammesAcq.size() > 10 || o.StylesLignePage[5] > 4 || o.StylesPointCourbe[2] > 6) {
        __builtin_trap();
    }
    orvanel::EcritOptions(ini, o);
    return 0;
}
