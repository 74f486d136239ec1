// Where Plotvexa and its common settings file are, as Orvanel finds them.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace orvanel {

struct SourcesEmplacement {
    std::string dossierOrvanel; // Orvanel's own folder
    std::vector<std::string> reglagesMovanu; // movanu.INI files to read the launcher's Plotvexa folder from
    std::string registre; // the per-user registry file (registre.ini)
    std::string cheminRecherche; // a PATH value
};

// Plotvexa's folder: beside Orvanel, the launcher's Plotvexa folder ([Repertoire] Plotvexa), the
// registry file's "Path" ([Software\Plotvexa], then [Software\Plotvexa\Plotvexa]), the search
// path; empty when none holds an executable "plotvexa".
std::string DossierPlotvexa(const SourcesEmplacement& sources, const std::function<bool(const std::string&)>& executable);

// Is Plotvexa installed for the whole machine there (/usr/..., /bin, /opt/...)?
bool DossierSysteme(const std::string& dossier);

// The settings file Plotvexa reads for every user: "plotvexa.ini" beside it, or in `etc` (the
// machine's configuration folder) when it is installed in a system folder, which nobody edits.
std::string FichierCommun(const std::string& dossierPlotvexa, const std::string& etc = "/etc");

} // namespace orvanel
