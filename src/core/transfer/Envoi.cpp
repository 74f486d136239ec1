#include "transfer/Envoi.h"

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

std::string CherchePlotvexa(const std::string& repertoirePlotvexa, const std::string& fichierRegistre)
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
        chemin = registre.ReadString("Software\\Plotvexa\\Plotvexa", "Path", chemin);
    }
    if (chemin.size() > 255) {
        chemin.resize(255);
    }
    return chemin;
}

} // namespace movanu
