// movanu-cli: Movanu's measurements and conversions from a script, without a window.
#include <clocale>
#include <cstring>
#include <iostream>

#include "Commandes.h"

using namespace movanu::cli;

namespace {

// The help asked for goes to standard output; after a mistake, to standard error.
void usage(const std::string& message, std::ostream& sortie = std::cerr)
{
    if (!message.empty()) {
        sortie << "movanu-cli : " << message << "\n\n";
    }
    sortie << "Usage : movanu-cli COMMANDE [ARGUMENTS]\n\nCommandes :\n";
    for (const auto& c : ToutesLesCommandes()) {
        sortie << "  " << c.usage << '\n';
    }
    sortie << "\n--sep C remplace le séparateur décimal de la langue du système.\n";
}

char separateurDuSysteme()
{
    std::setlocale(LC_NUMERIC, "");
    const char* point = std::localeconv()->decimal_point;
    char sep = (point && std::strlen(point) == 1) ? point[0] : '.';
    std::setlocale(LC_NUMERIC, "C");
    return sep;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        usage("");
        return kErreurUsage;
    }
    const std::string nom = argv[1];
    if (nom == "--help" || nom == "-h") {
        usage("", std::cout);
        return 0;
    }
    const auto commandes = ToutesLesCommandes();
    const Commande* commande = nullptr;
    for (const auto& c : commandes) {
        if (c.nom == nom) {
            commande = &c;
        }
    }
    if (!commande) {
        usage("commande inconnue : " + nom);
        return kErreurUsage;
    }
    Contexte contexte;
    contexte.separateur = separateurDuSysteme();
    bool finOptions = false;
    try {
        for (int i = 2; i < argc; ++i) {
            std::string a = argv[i];
            if (!finOptions && a == "--") {
                finOptions = true;
            } else if (!finOptions && (a == "--sep" || a.rfind("--sep=", 0) == 0)) {
                std::string valeur = a == "--sep" ? (i + 1 < argc ? argv[++i] : "") : a.substr(6);
                if (valeur.size() != 1) {
                    throw ErreurUsage{"--sep attend un seul caractère"};
                }
                contexte.separateur = valeur[0];
            } else {
                contexte.arguments.push_back(a);
            }
        }
        return commande->execute(contexte);
    } catch (const ErreurUsage& e) {
        usage(e.message);
        return kErreurUsage;
    }
}
