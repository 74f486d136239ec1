/*
 * Builds the line-based transfer text and the small pieces its writers share. AssembleTransfert
 * fixes the order of the parts, which a reader depends on because the leading lines are known only
 * by position. Header texts and block values are cleaned of line breaks there; rows and parameter
 * lines are written as given, so whoever builds them must keep breaks and stray tabs out.
 */
#include "transfer/TexteTransfert.h"

#include "common/Nombres.h"

namespace movanu {

// Each break character becomes one blank, so "a\r\nb" gets two.
std::string SurUneLigne(std::string texte)
{
    for (char& c : texte) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return texte;
}

std::string Joint(const std::vector<std::string>& champs, char separateur)
{
    std::string r;
    for (std::size_t i = 0; i < champs.size(); ++i) {
        if (i > 0) {
            r += separateur;
        }
        r += champs[i];
    }
    return r;
}

std::string EnTeteMotCle(std::size_t nombre, const std::string& motCle)
{
    return "&" + std::to_string(nombre) + " " + motCle;
}

// A lone item keeps the bare name; three give x1, x2, x3.
std::vector<std::string> SymbolesIndexes(const std::string& base, int nombre)
{
    if (nombre <= 1) {
        return {base};
    }
    std::vector<std::string> r;
    for (int i = 1; i <= nombre; ++i) {
        r.push_back(base + std::to_string(i));
    }
    return r;
}

// Gives four lines or none: a missing symbol or an unreadable value drops the parameter silently.
// The leading empty line ends the rows for the reader.
std::vector<std::string> LignesParametre(
    const std::string& symbole, const std::string& unite, const std::string& valeur, char separateur)
{
    if (symbole.empty()) {
        return {};
    }
    double v = 0;
    try {
        v = LitNombre(valeur, separateur);
    } catch (const ErreurConversion&) {
        return {};
    }
    return {"", SurUneLigne(symbole) + '\t', SurUneLigne(unite) + '\t', FormatNombre(v, separateur) + '\t'};
}

std::string AssembleTransfert(const ContenuTransfert& c)
{
    std::string t;
    auto ligne = [&](const std::string& l) {
        t += l;
        t += kFinDeLigne;
    };
    auto champs = [&](const std::vector<std::string>& v) {
        std::vector<std::string> propres;
        propres.reserve(v.size());
        for (const auto& s : v) {
            std::string p = SurUneLigne(s);
            // A tab inside a name would add a column, so it becomes a blank too.
            for (char& ch : p) {
                if (ch == '\t') {
                    ch = ' ';
                }
            }
            propres.push_back(std::move(p));
        }
        ligne(Joint(propres, '\t'));
    };
    ligne(SurUneLigne(c.programme));
    if (c.titre) {
        ligne(SurUneLigne(*c.titre));
    }
    ligne(SurUneLigne(c.commentaire));
    champs(c.symboles);
    champs(c.unites);
    if (c.descriptions) {
        champs(*c.descriptions);
    }
    for (const auto& l : c.lignes) {
        ligne(Joint(l, '\t'));
    }
    for (const auto& l : c.parametre) {
        ligne(l);
    }
    for (const auto& b : c.blocs) {
        // The count is taken from the values themselves, one line each, so it matches what
        // follows.
        ligne(EnTeteMotCle(b.valeurs.size(), b.motCle));
        for (const auto& v : b.valeurs) {
            ligne(SurUneLigne(v));
        }
    }
    return t;
}

} // namespace movanu
