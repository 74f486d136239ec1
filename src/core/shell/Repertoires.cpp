/*
 * Copies the five directory settings between a Repertoires structure and one section of an INI
 * file. Reading and writing use the same key names, so a key renamed on one side alone would no
 * longer be read back.
 */
#include "shell/Repertoires.h"

#include "common/FichierIni.h"
#include "shell/ConvertitGif.h"

namespace movanu {

std::string NomFichierIni;

namespace {
const std::string kSection = "Repertoire";
}

std::string NomFichierIniPour(const std::string& cheminExecutable)
{
    return ChangeExtension(cheminExecutable, ".INI");
}

Repertoires LitRepertoires(const std::string& nomFichierIni)
{
    FichierIni ini(nomFichierIni);
    Repertoires r;
    // The empty default makes a missing key indistinguishable from one stored empty.
    r.RepertoireWav = ini.ReadString(kSection, "Wav", "");
    r.RepertoireAvi = ini.ReadString(kSection, "Avi", "");
    r.RepertoireMecanique = ini.ReadString(kSection, "Mecanique", "");
    r.RepertoireOptique = ini.ReadString(kSection, "Optique", "");
    r.RepertoirePlotvexa = ini.ReadString(kSection, "Plotvexa", "");
    return r;
}

bool EcritRepertoires(const std::string& nomFichierIni, const Repertoires& r)
{
    // An exception from opening, writing or updating becomes false, the same answer as a failed
    // UpdateFile(), so callers have one failure case.
    try {
        FichierIni ini(nomFichierIni);
        ini.WriteString(kSection, "Wav", r.RepertoireWav);
        ini.WriteString(kSection, "Avi", r.RepertoireAvi);
        ini.WriteString(kSection, "Mecanique", r.RepertoireMecanique);
        ini.WriteString(kSection, "Optique", r.RepertoireOptique);
        ini.WriteString(kSection, "Plotvexa", r.RepertoirePlotvexa);
        return ini.UpdateFile();
    } catch (...) {
        return false;
    }
}

} // namespace movanu
