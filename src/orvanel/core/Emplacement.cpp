/*
 * Gathers candidate folders in order of preference from the settings files, the registry file and
 * the search path, and returns the first absolute one where the caller's test accepts the program.
 * That folder then decides where the common settings file goes: in the configuration folder for a
 * system folder, otherwise beside the program.
 */
#include "orvanel/core/Emplacement.h"

#include "orvanel/core/ImageIni.h"

namespace orvanel {

namespace {

std::string dossierDe(const std::string& programme)
{
    const auto barre = programme.find_last_of('/');
    if (barre == std::string::npos) {
        return {};
    }
    // A program directly under the root must give "/", as an empty folder would be skipped by the
    // search.
    return barre == 0 ? "/" : programme.substr(0, barre);
}

std::string dans(const std::string& dossier, const std::string& nom)
{
    return !dossier.empty() && dossier.back() == '/' ? dossier + nom : dossier + "/" + nom;
}

} // namespace

std::string DossierPlotvexa(const SourcesEmplacement& s, const std::function<bool(const std::string&)>& executable)
{
    std::vector<std::string> candidats{s.dossierOrvanel};
    for (const auto& fichier : s.reglagesMovanu) {
        ImageIni ini;
        if (ini.charge(fichier)) {
            candidats.push_back(ini.lit("Repertoire", "Plotvexa", ""));
        }
    }
    ImageIni registre;
    if (registre.charge(s.registre)) {
        std::string chemin = registre.lit("Software\\Plotvexa", "Path", "");
        // The first value serves as the default here, so this section wins when both hold a Path.
        chemin = registre.lit("Software\\Plotvexa\\Plotvexa", "Path", chemin);
        candidats.push_back(dossierDe(chemin));
    }
    std::size_t debut = 0;
    while (debut < s.cheminRecherche.size()) {
        // After the last colon, min turns npos into the length, and fin + 1 then ends the loop.
        const std::size_t fin = std::min(s.cheminRecherche.find(':', debut), s.cheminRecherche.size());
        if (fin > debut) { // an empty entry would mean the current folder: not searched
            candidats.push_back(s.cheminRecherche.substr(debut, fin - debut));
        }
        debut = fin + 1;
    }
    for (const auto& dossier : candidats) {
        if (!dossier.empty() && dossier.front() == '/' && executable(dans(dossier, "plotvexa"))) {
            return dossier;
        }
    }
    return {};
}

bool DossierSysteme(const std::string& dossier)
{
    for (const char* racine : {"/usr", "/bin", "/sbin", "/opt"}) {
        const std::string r = racine;
        // The added slash keeps "/usrlocal" from passing for "/usr".
        if (dossier == r || dossier.rfind(r + "/", 0) == 0) {
            return true;
        }
    }
    return false;
}

std::string FichierCommun(const std::string& dossierPlotvexa, const std::string& etc)
{
    return dans(DossierSysteme(dossierPlotvexa) ? etc : dossierPlotvexa, "plotvexa.ini");
}

} // namespace orvanel
