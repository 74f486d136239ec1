/*
 * Parses the two dictionary texts line by line and answers lookups in both directions. A
 * well-formed translation goes into two maps keyed by section number, one from French to
 * translation and one back, so the loader has to fill both together. Malformed lines are counted
 * and skipped while loading goes on, and only the first problem is kept as a message. Lookups
 * change nothing and fall back on the text they were given, or on an empty result.
 */
#include "shell/Dictionnaire.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "common/Utf8.h"

namespace movanu {

namespace {

// Calls `f(numero, ligne)` for every line, without its CR LF or LF.
template <typename F> void parLigne(std::string_view texte, F&& f)
{
    // Blank lines are counted too, so the number matches what an editor shows. A final line break
    // adds no extra line: "a\nb" and "a\nb\n" both give two calls.
    int numero = 0;
    while (!texte.empty()) {
        ++numero;
        auto fin = texte.find('\n');
        std::string_view ligne = texte.substr(0, fin);
        texte = fin == std::string_view::npos ? std::string_view{} : texte.substr(fin + 1);
        if (!ligne.empty() && ligne.back() == '\r') {
            ligne.remove_suffix(1);
        }
        f(numero, ligne);
    }
}

// Turns the escapes of one field into characters, replacing whatever `sortie` held. A lone
// backslash at the end or an unknown escape gives false and leaves `sortie` partly filled, so
// callers use it only on success.
bool decode(std::string_view brut, std::string& sortie)
{
    sortie.clear();
    for (std::size_t i = 0; i < brut.size(); ++i) {
        char c = brut[i];
        if (c != '\\') {
            sortie += c;
            continue;
        }
        if (++i == brut.size()) {
            return false;
        }
        switch (brut[i]) {
        case 't': sortie += '\t'; break;
        case 'n': sortie += '\n'; break;
        case '\\': sortie += '\\'; break;
        default: return false;
        }
    }
    return true;
}

// The whole of `s` must be the number: "12" passes, while "12 ", "+12", an empty string or a value
// too large for int fail. A minus sign is accepted, hence the separate checks for negative numbers
// in the callers.
bool litEntier(std::string_view s, int& v)
{
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ignoree(std::string_view ligne)
{
    return ligne.empty() || ligne.front() == '#';
}

std::string litFichier(const std::string& chemin, bool& ok)
{
    // Binary mode keeps CR LF as it is on disk; parLigne() strips the CR.
    std::ifstream f(chemin, std::ios::binary);
    ok = static_cast<bool>(f);
    if (!ok) {
        return {};
    }
    std::ostringstream t;
    t << f.rdbuf();
    return t.str();
}

} // namespace

void Dictionnaire::signale(std::string_view fichier, int ligne, std::string_view quoi)
{
    // Later problems are dropped, so the message names the earliest one met across both loads.
    if (erreur_.empty()) {
        erreur_ = std::string(fichier) + ", ligne " + std::to_string(ligne) + " : " + std::string(quoi);
    }
}

int Dictionnaire::chargeLangues(std::string_view texte)
{
    int rejetees = 0;
    parLigne(texte, [&](int n, std::string_view ligne) {
        if (ignoree(ligne)) {
            return;
        }
        auto tab = ligne.find('\t');
        int numero = 0;
        // The name may not be empty and is stored without decoding escapes. litEntier() runs only
        // once a tab is known to exist, since `tab` bounds the number.
        if (tab == std::string_view::npos || !litEntier(ligne.substr(0, tab), numero) || numero < 0 || !EstUtf8Valide(ligne)
            || tab + 1 == ligne.size()) {
            signale("language.txt", n, "ligne incorrecte");
            ++rejetees;
            return;
        }
        langues_.push_back({numero, std::string(ligne.substr(tab + 1))});
    });
    return rejetees;
}

int Dictionnaire::chargeTraductions(std::string_view texte)
{
    int rejetees = 0;
    // -1 means no valid section is open; accepted section numbers are zero or more.
    int section = -1;
    std::string source;
    std::string cible;
    parLigne(texte, [&](int n, std::string_view ligne) {
        if (ignoree(ligne)) {
            return;
        }
        if (ligne.front() == '[') {
            int numero = 0;
            // At least three characters are needed to hold a digit between the brackets: "[2]"
            // passes "2" to litEntier().
            if (ligne.size() < 3 || ligne.back() != ']' || !litEntier(ligne.substr(1, ligne.size() - 2), numero) || numero < 0) {
                signale("translat.txt", n, "section incorrecte");
                // Closing the section makes the texts under a bad header count as rejected,
                // instead of joining the previous language.
                section = -1;
                ++rejetees;
            } else {
                section = numero;
            }
            return;
        }
        auto tab = ligne.find('\t');
        // The split is made on the raw tab before decoding, so an escaped tab in the French text
        // cannot be taken for the separator.
        if (section < 0 || tab == std::string_view::npos || !EstUtf8Valide(ligne) || !decode(ligne.substr(0, tab), source)
            || !decode(ligne.substr(tab + 1), cible) || source.empty()) {
            signale("translat.txt", n, section < 0 ? "traduction hors section" : "ligne incorrecte");
            ++rejetees;
            return;
        }
        // A French text repeated in a section takes its last translation, whereas the reverse map
        // on the next line keeps its first entry.
        traductions_[section][source] = cible;
        originaux_[section].emplace(cible, source); // the first French text keeps a shared translation
    });
    return rejetees;
}

void Dictionnaire::chargeRepertoire(const std::string& repertoire)
{
    bool ok = false;
    std::string langues = litFichier(repertoire + "/language.txt", ok);
    if (ok) {
        chargeLangues(langues);
    }
    std::string traductions = litFichier(repertoire + "/translat.txt", ok);
    if (ok) {
        chargeTraductions(traductions);
    }
}

std::string Dictionnaire::traduit(std::string_view source) const
{
    // Until a language is chosen, `langue_` is -1, which no section can have, so texts come back
    // unchanged.
    auto section = traductions_.find(langue_);
    if (section == traductions_.end()) {
        return std::string(source);
    }
    auto t = section->second.find(std::string(source));
    return t == section->second.end() ? std::string(source) : t->second;
}

std::size_t Dictionnaire::nombreTraductions(int numero) const
{
    auto section = traductions_.find(numero);
    return section == traductions_.end() ? 0 : section->second.size();
}

bool Dictionnaire::contient(int numero, std::string_view source) const
{
    const auto l = traductions_.find(numero);
    return l != traductions_.end() && l->second.count(std::string(source)) != 0;
}

std::optional<std::string> Dictionnaire::original(int numero, std::string_view traduction) const
{
    const auto l = originaux_.find(numero);
    if (l == originaux_.end()) {
        return std::nullopt;
    }
    // The search is exact, on the decoded text: a translation holding "\n" in the file is found
    // with a real line break.
    const auto t = l->second.find(std::string(traduction));
    if (t == l->second.end()) {
        return std::nullopt;
    }
    return t->second;
}

} // namespace movanu
