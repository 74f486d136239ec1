// nombre, unite, mantisse, lit, lit-unite: the number routines from the command line.
#include <charconv>
#include <cmath>
#include <iostream>

#include "Commandes.h"
#include "common/Nombres.h"

namespace movanu::cli {

namespace {

// A number to format: unreadable, infinite or not a number is a conversion error (status 2).
bool litValeur(const std::string& texte, double& v)
{
    // LitArgumentNumerique reports an unreadable text by throwing ErreurUsage. Turning that into a
    // NaN lets one test below deal with unreadable, infinite and NaN input, with the same message
    // and a false result instead of a usage error.
    try {
        v = LitArgumentNumerique(texte);
    } catch (const ErreurUsage&) {
        v = std::nan("");
    }
    if (!std::isfinite(v)) {
        std::cerr << "movanu-cli : « " << texte << " » n'est pas un nombre fini.\n";
        return false;
    }
    return true;
}

// All the arguments are read before the first one is printed. With "1 2 abc" nothing reaches
// stdout, so a script never gets part of a list.
int nombre(const Contexte& c)
{
    if (c.arguments.empty()) {
        throw ErreurUsage{"aucun nombre"};
    }
    std::vector<double> valeurs(c.arguments.size());
    for (std::size_t i = 0; i < valeurs.size(); ++i) {
        if (!litValeur(c.arguments[i], valeurs[i])) {
            return kErreurConversion;
        }
    }
    for (double v : valeurs) {
        std::cout << FormatNombre(v, c.separateur) << '\n';
    }
    return kSucces;
}

// The value is read by litValeur, without the separator option, and the unit is handed to
// FormatUnite as typed.
int unite(const Contexte& c)
{
    ExigeArguments(c, 2, 2);
    double v = 0;
    if (!litValeur(c.arguments[0], v)) {
        return kErreurConversion;
    }
    std::cout << FormatUnite(v, c.arguments[1]) << '\n';
    return kSucces;
}

int mantisse(const Contexte& c)
{
    ExigeArguments(c, 1, 1);
    double v = 0;
    if (!litValeur(c.arguments[0], v)) {
        return kErreurConversion;
    }
    Mantisse m = FormatMantisse(v);
    std::cout << m.texte << ' ' << m.code << '\n';
    return kSucces;
}

// The text goes through LitNombre with the chosen separator, not through litValeur, and its
// ErreurConversion is caught here so that the user gets the routine's own message and the
// conversion status.
int lit(const Contexte& c)
{
    ExigeArguments(c, 1, 1);
    try {
        std::cout << Texte17(LitNombre(c.arguments[0], c.separateur)) << '\n';
    } catch (const ErreurConversion& e) {
        std::cerr << "movanu-cli : " << e.what() << '\n';
        return kErreurConversion;
    }
    return kSucces;
}

int litUnite(const Contexte& c)
{
    ExigeArguments(c, 2, 2);
    int code = 0;
    const std::string& t = c.arguments[1];
    // from_chars skips no spaces, takes no plus sign and stops at the first character that does
    // not fit. Comparing r.ptr with the end therefore refuses "1x", which would otherwise be read
    // as 1.
    auto r = std::from_chars(t.data(), t.data() + t.size(), code);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || code < 0 || code > 2) {
        std::cerr << "movanu-cli : code d'unité incorrect : « " << t << " » (0 unités, 1 millièmes, 2 millionièmes).\n";
        return kErreurConversion;
    }
    // The windows' boxes read an unreadable text as 1; a script is told instead.
    double v = 0;
    // This call only tests the text, and v is not used afterwards. The printed value comes from
    // LitNombreUnite, which also takes the unit code into account.
    if (!LitTexteUnite(c.arguments[0], c.separateur, v)) {
        std::cerr << "movanu-cli : « " << c.arguments[0] << " » n'est pas une valeur numérique correcte.\n";
        return kErreurConversion;
    }
    std::cout << Texte17(LitNombreUnite(c.arguments[0], code, c.separateur)) << '\n';
    return kSucces;
}

} // namespace

// Each entry gives the word typed by the user, its help text and the function to run. The
// functions are local to this source, so a new one must be added here to be reachable.
std::vector<Commande> CommandesNombres()
{
    return {
        {"nombre", "nombre [--sep C] X...        six chiffres significatifs", nombre},
        {"unite", "unite [--sep C] X UNITE      cinq chiffres, préfixe SI et unité", unite},
        {"mantisse", "mantisse X                   mantisse et code (0 m, 1 mm, 2 µm)", mantisse},
        {"lit", "lit [--sep C] TEXTE          valeur lue, préfixe et unité compris", lit},
        {"lit-unite", "lit-unite [--sep C] TEXTE CODE  valeur lue dans l'unité du code", litUnite},
    };
}

} // namespace movanu::cli
