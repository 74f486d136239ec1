/*
 * Sends Plotvexa a new-page or new-file command, launching the program if it is not running, and
 * works out the path to that program. EnvoiePlotvexa drives the link it is given and reports by
 * text, empty on success; CherchePlotvexa tries the given folder, the registry file, then the
 * search folders.
 */
#include "transfer/Envoi.h"

#include <algorithm>
#include <filesystem>
#include <unistd.h>
#include <vector>

#include "common/FichierIni.h"

namespace movanu {

std::string EnvoiePlotvexa(LienPlotvexa& lien, bool nouvellePage)
{
    const std::string commande = nouvellePage ? kCommandeNouvellePage : kCommandeNouveauFichier;
    lien.definitLien(kServicePlotvexa, kSujetServeur);
    // LancePlotvexa
    if (!lien.plotvexaTourne()) {
        if (lien.lancePlotvexa()) {
            lien.attend(1500);
        }
    }
    // The link is tried even when the launch failed. One second try follows after a wait, with the
    // link defined afresh, and only then is the failure reported; both ways out close the link.
    if (!lien.ouvreLien()) {
        lien.attend(1000);
        lien.definitLien(kServicePlotvexa, kSujetServeur);
        if (!lien.ouvreLien()) {
            lien.fermeLien();
            return "Impossible de lancer Plotvexa";
        }
    }
    // ExecuteCommande
    const bool accepte = lien.executeCommande(commande);
    lien.fermeLien();
    return accepte ? std::string() : commande + " non exécuté";
}

namespace {

bool executable(const std::string& chemin)
{
    // A folder can also pass the X_OK test, so the file type is checked first; the error_code form
    // returns false instead of throwing.
    std::error_code erreur;
    return std::filesystem::is_regular_file(chemin, erreur) && ::access(chemin.c_str(), X_OK) == 0;
}

std::string dansLeDossier(std::string dossier, const std::string& nom)
{
    if (!dossier.empty() && dossier.back() != '/') {
        dossier += '/';
    }
    return dossier + nom;
}

} // namespace

std::string CherchePlotvexa(const std::string& repertoirePlotvexa, const std::string& fichierRegistre,
    const std::string& repertoireProgramme, const std::string& cheminRecherche)
{
    std::string chemin;
    if (!repertoirePlotvexa.empty()) {
        chemin = repertoirePlotvexa;
        if (chemin.back() != '/') {
            chemin += '/';
        }
        chemin += "plotvexa";
    } else {
        chemin = "plotvexa";
        const FichierIni registre(fichierRegistre);
        chemin = registre.ReadString("Software\\Plotvexa", "Path", chemin);
        // The second key has the last word: the first answer is passed on as its default.
        chemin = registre.ReadString("Software\\Plotvexa\\Plotvexa", "Path", chemin);
        if (chemin == "plotvexa") {
            std::vector<std::string> dossiers;
            if (!repertoireProgramme.empty()) {
                dossiers.push_back(repertoireProgramme);
            }
            std::size_t debut = 0;
            while (debut <= cheminRecherche.size() && !cheminRecherche.empty()) {
                // "/usr/bin::/opt" gives /usr/bin and /opt. Without a further colon fin is the end
                // of the text, so debut passes it and the loop ends.
                const std::size_t fin = std::min(cheminRecherche.find(':', debut), cheminRecherche.size());
                if (fin > debut) { // an empty entry would mean the current folder: not searched
                    dossiers.push_back(cheminRecherche.substr(debut, fin - debut));
                }
                debut = fin + 1;
            }
            for (const std::string& dossier : dossiers) {
                if (executable(dansLeDossier(dossier, "plotvexa"))) {
                    chemin = dansLeDossier(dossier, "plotvexa");
                    break;
                }
            }
        }
    }
    if (chemin.size() > 255) {
        chemin.resize(255);
    }
    return chemin;
}

} // namespace movanu
