// nombre, unite, mantisse, lit, lit-unite: the number routines from the command line.
#include <charconv>
#include <iostream>

#include "Commandes.h"
#include "common/Nombres.h"

namespace movanu::cli {

namespace {

int nombre(const Contexte& c)
{
    if (c.arguments.empty()) {
        throw ErreurUsage{"aucun nombre"};
    }
    std::vector<double> valeurs;
    for (const auto& a : c.arguments) {
        valeurs.push_back(LitArgumentNumerique(a));
    }
    for (double v : valeurs) {
        std::cout << FormatNombre(v, c.separateur) << '\n';
    }
    return kSucces;
}

int unite(const Contexte& c)
{
    ExigeArguments(c, 2, 2);
    std::cout << FormatUnite(LitArgumentNumerique(c.arguments[0]), c.arguments[1]) << '\n';
    return kSucces;
}

int mantisse(const Contexte& c)
{
    ExigeArguments(c, 1, 1);
    Mantisse m = FormatMantisse(LitArgumentNumerique(c.arguments[0]));
    std::cout << m.texte << ' ' << m.code << '\n';
    return kSucces;
}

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
    auto r = std::from_chars(t.data(), t.data() + t.size(), code);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) {
        throw ErreurUsage{"code incorrect : " + t};
    }
    std::cout << Texte17(LitNombreUnite(c.arguments[0], code, c.separateur)) << '\n';
    return kSucces;
}

} // namespace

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
