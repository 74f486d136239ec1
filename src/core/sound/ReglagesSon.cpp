/*
 * Reads and writes three recording settings under one INI section, with the same keys both ways. A
 * missing key falls back on the struct's default; rate and sample size are forced into range.
 */
#include "sound/ReglagesSon.h"

#include <algorithm>

namespace movanu {

namespace {
const char* const kSection = "Wav";
}

ReglagesSon LitReglagesSon(const FichierIni& ini)
{
    ReglagesSon r;
    r.fech = std::clamp<long>(ini.ReadInteger(kSection, "freq", r.fech), 1, 1000000);
    r.bits = ini.ReadInteger(kSection, "bits", r.bits) == 8 ? 8 : 16;
    r.mode = static_cast<int>(ini.ReadInteger(kSection, "Mode", r.mode));
    return r;
}

void EcritReglagesSon(FichierIni& ini, const ReglagesSon& r)
{
    ini.WriteInteger(kSection, "bits", r.bits);
    ini.WriteInteger(kSection, "freq", r.fech);
    ini.WriteInteger(kSection, "Mode", r.mode);
}

} // namespace movanu
