/*
 * Joins the subsystems' command tables into one and gives the commands their shared argument
 * readers. The readers throw ErreurUsage on bad input, so a command can parse its options without
 * testing return values. Numbers are read and written with from_chars and to_chars, which ignore
 * the locale; a command that wants another separator applies it afterwards.
 */
#include "Commandes.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace movanu::cli {

const char* VersionMovanu()
{
    return MOVANU_VERSION;
}

std::vector<Commande> ToutesLesCommandes()
{
    std::vector<Commande> toutes;
    for (auto&& table :
        {CommandesNombres(), CommandesTransfert(), CommandesVideo(), CommandesChrono(), CommandesSon(), CommandesOptique(), CommandesImage(), CommandesMichelson()}) {
        toutes.insert(toutes.end(), table.begin(), table.end());
    }
    return toutes;
}

std::vector<double> LitNombres(const std::string& texte, std::size_t attendus, const char* option)
{
    std::vector<double> v;
    std::stringstream flux(texte);
    std::string morceau;
    // An empty piece after a last comma is not seen: "1,2," gives two numbers, while "1,,2" throws
    // on its empty middle.
    while (std::getline(flux, morceau, ',')) {
        v.push_back(LitArgumentNumerique(morceau));
        // from_chars also reads "inf" and "nan"; LitArgumentNumerique lets them through, so its
        // other callers must test for them.
        if (!std::isfinite(v.back())) {
            throw ErreurUsage{std::string(option) + " attend des nombres finis : " + morceau};
        }
    }
    if (v.size() != attendus) {
        throw ErreurUsage{std::string(option) + " attend " + std::to_string(attendus) + " nombres séparés par des virgules"};
    }
    return v;
}

double LitArgumentNumerique(const std::string& texte)
{
    std::string_view s(texte);
    // from_chars refuses a leading plus sign, so one is dropped here.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
    }
    double v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) {
        throw ErreurUsage{"nombre incorrect : " + texte};
    }
    return v;
}

void ExigeArguments(const Contexte& c, std::size_t minimum, std::size_t maximum)
{
    if (c.arguments.size() < minimum || c.arguments.size() > maximum) {
        throw ErreurUsage{"nombre d'arguments incorrect"};
    }
}

std::string Texte17(double v)
{
    char buf[64];
    // 17 significant digits are enough to read back the same double: 0.1 gives
    // 0.10000000000000001.
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 17);
    return std::string(buf, r.ptr);
}

const std::string& ValeurOption(const Contexte& c, std::size_t& i)
{
    if (i + 1 >= c.arguments.size()) {
        throw ErreurUsage{c.arguments[i] + " attend une valeur"};
    }
    return c.arguments[++i];
}

} // namespace movanu::cli
