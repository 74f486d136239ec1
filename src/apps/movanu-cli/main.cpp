// movanu-cli: Movanu's measurements and conversions from a script, without a window.
#include <clocale>
#include <cstring>
#include <iostream>

#include "Commandes.h"
#include "common/FichierAtomique.h"

using namespace movanu::cli;

namespace {

void usage(std::ostream& sortie)
{
    sortie << "Usage : movanu-cli COMMANDE [ARGUMENTS]\n\nCommandes :\n";
    for (const auto& c : ToutesLesCommandes()) {
        sortie << "  " << c.usage << '\n';
    }
    sortie << "\n--sep C remplace le séparateur décimal de la langue du système.\n"
              "movanu-cli COMMANDE --help décrit une commande ; --version donne la version.\n";
}

// After a mistake: one line saying what, one saying where to read more (GNU style).
int erreurUsage(const std::string& message, const std::string& commande)
{
    std::cerr << "movanu-cli : " << message << '\n'
              << "Essayez « movanu-cli " << (commande.empty() ? "" : commande + " ") << "--help »\n";
    return kErreurUsage;
}

// Switches to the user's locale just long enough to read its decimal separator: a French one
// usually gives ','. A separator of several bytes doesn't fit in a char and falls back to '.'.
char separateurDuSysteme()
{
    std::setlocale(LC_NUMERIC, "");
    const char* point = std::localeconv()->decimal_point;
    // Copied before the next setlocale, which may overwrite what localeconv points to.
    char sep = (point && std::strlen(point) == 1) ? point[0] : '.';
    // Back to "C", so that C number functions keep reading and writing a point during the command.
    std::setlocale(LC_NUMERIC, "C");
    return sep;
}

int execute(int argc, char** argv)
{
    if (argc < 2) {
        return erreurUsage("aucune commande", "");
    }
    const std::string nom = argv[1];
    if (nom == "--help" || nom == "-h") {
        usage(std::cout);
        return kSucces;
    }
    if (nom == "--version") {
        std::cout << "movanu-cli " << VersionMovanu() << '\n';
        return kSucces;
    }
    // Must stay alive until the command has run, because commande points into this vector.
    const auto commandes = ToutesLesCommandes();
    const Commande* commande = nullptr;
    for (const auto& c : commandes) {
        if (c.nom == nom) {
            commande = &c;
        }
    }
    // The name is looked up before the other arguments are read, so "--help" after an unknown
    // command still gives this error.
    if (!commande) {
        return erreurUsage("commande inconnue : " + nom, "");
    }
    Contexte contexte;
    contexte.separateur = separateurDuSysteme();
    bool finOptions = false;
    try {
        for (int i = 2; i < argc; ++i) {
            std::string a = argv[i];
            // The first "--" is dropped and ends the options; what follows goes to the command as
            // it stands. "-- --sep" thus passes "--sep" as a plain argument, and a second "--" is
            // passed too.
            if (!finOptions && a == "--") {
                finOptions = true;
            } else if (!finOptions && (a == "--help" || a == "-h")) {
                std::cout << "Usage : movanu-cli " << commande->usage << '\n';
                return kSucces;
            } else if (!finOptions && a == "--version") {
                std::cout << "movanu-cli " << VersionMovanu() << '\n';
                return kSucces;
            } else if (!finOptions && (a == "--sep" || a.rfind("--sep=", 0) == 0)) {
                // Both "--sep ," and "--sep=," give ",": the first takes the next word, the second
                // skips the six characters of "--sep=". A final "--sep" gives an empty value,
                // refused below. The size counts bytes, so an accented letter in UTF-8 is refused
                // as well.
                std::string valeur = a == "--sep" ? (i + 1 < argc ? argv[++i] : "") : a.substr(6);
                if (valeur.size() != 1) {
                    throw ErreurUsage{"--sep attend un seul caractère"};
                }
                contexte.separateur = valeur[0];
            } else {
                contexte.arguments.push_back(a);
            }
        }
        // Run inside the try, so an ErreurUsage thrown by the command itself ends like one from
        // this loop, with a hint naming the command.
        return commande->execute(contexte);
    } catch (const ErreurUsage& e) {
        return erreurUsage(e.message, nom);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int statut = execute(argc, argv);
    // What was printed must have reached its place (a full disk, a closed pipe): never status 0
    // on a cut table.
    std::cout.flush();
    std::string raison;
    // Both tests are needed: cout knows of failures in its own writes, and SortieStandardComplete
    // checks standard output further and may supply the reason.
    if (!std::cout || !movanu::SortieStandardComplete(&raison)) {
        std::cerr << "movanu-cli : impossible d'écrire sur la sortie standard : " << (raison.empty() ? "erreur d'écriture" : raison) << ".\n";
        // A command that had already failed keeps its own status; only a success is turned into a
        // failure.
        return statut == kSucces ? kErreurFichier : statut;
    }
    return statut;
}
