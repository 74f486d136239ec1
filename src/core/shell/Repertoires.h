// The launcher's default directories and where Movanu keeps its settings.
#pragma once

#include <string>

namespace movanu {

struct Repertoires {
    std::string RepertoireWav;
    std::string RepertoireAvi;
    std::string RepertoireMecanique;
    std::string RepertoireOptique;
    std::string RepertoirePlotvexa;

    bool operator==(const Repertoires&) const = default;
};

// Movanu's settings file, set once by the launcher before any tool window exists.
extern std::string NomFichierIni;

// The settings file: the executable's path with its extension replaced by ".INI".
std::string NomFichierIniPour(const std::string& cheminExecutable);

// Section "Repertoire"; missing keys give empty fields, a missing or broken file gives nothing.
Repertoires LitRepertoires(const std::string& nomFichierIni);

// Writes the five keys (empty ones too) and keeps every other section of the file as it is on
// disk now. Failures are swallowed; the result only tells tests whether it was written.
bool EcritRepertoires(const std::string& nomFichierIni, const Repertoires& r);

} // namespace movanu
