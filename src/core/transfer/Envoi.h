// Handing the clipboard over to Plotvexa: make sure it runs, open the link, execute one command.
#pragma once

#include <string>

namespace movanu {

inline constexpr const char* kServicePlotvexa = "Plotvexa";
inline constexpr const char* kSujetServeur = "ServeurDDE";
inline constexpr const char* kItemServeur = "ServeurItem";
inline constexpr const char* kSemaphorePlotvexa = "Plotvexa";
inline constexpr const char* kCommandeNouveauFichier = "CLIP|LOAD";
inline constexpr const char* kCommandeNouvellePage = "CLIP|ADD";

// The link to the analysis program, as the hand-over sees it.
class LienPlotvexa {
public:
    virtual ~LienPlotvexa() = default;
    // Stores service and topic, closing any open conversation.
    virtual void definitLien(const std::string& service, const std::string& sujet) = 0;
    // Connects; when that fails and a program path is set, starts it and tries once more.
    virtual bool ouvreLien() = 0;
    // Sends the command; true when the other side accepted it.
    virtual bool executeCommande(const std::string& commande) = 0;
    virtual void fermeLien() = 0;
    // The running test: the named semaphore exists.
    virtual bool plotvexaTourne() = 0;
    // Starts the program path; true when it started.
    virtual bool lancePlotvexa() = 0;
    // Waits without handling user input.
    virtual void attend(int millisecondes) = 0;
};

// Returns an empty text on success, else the message to show ("Impossible de lancer Plotvexa",
// "CLIP|LOAD non exécuté", "CLIP|ADD non exécuté").
std::string EnvoiePlotvexa(LienPlotvexa& lien, bool nouvellePage);

// Where Plotvexa is: the launcher's directory + "/plotvexa"; else the "Path" values of the per-user
// registry file, the later section winning; else "plotvexa" beside Movanu (`repertoireProgramme`),
// else on the search path `cheminRecherche` (a PATH value), else the bare name. At most 255
// characters.
std::string CherchePlotvexa(const std::string& repertoirePlotvexa, const std::string& fichierRegistre,
    const std::string& repertoireProgramme = {}, const std::string& cheminRecherche = {});

} // namespace movanu
