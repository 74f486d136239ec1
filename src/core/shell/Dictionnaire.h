// The text dictionary behind the translated windows.
//
// "language.txt": one language per line, "number<TAB>name" (1 French, 2 Spanish, 3 English...).
// "translat.txt": sections "[number]" followed by lines "French text<TAB>translation".
// Both are UTF-8; '#' starts a comment line; "\t", "\n" and "\\" stand for a tab, a line break and
// a backslash inside a text. French is the language in which every text is written, so it needs no
// section.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace movanu {

struct Langue {
    int numero = 0;
    std::string nom;
};

class Dictionnaire {
public:
    // Each returns the number of lines skipped as malformed; the first problem is kept in `erreur()`.
    int chargeLangues(std::string_view texte);
    int chargeTraductions(std::string_view texte);

    // Reads both files from `repertoire`; a missing file is no error (French only).
    void chargeRepertoire(const std::string& repertoire);

    const std::vector<Langue>& langues() const { return langues_; }
    const std::string& erreur() const { return erreur_; }

    int langue() const { return langue_; }
    void choisitLangue(int numero) { langue_ = numero; }

    // The text in the current language; the text itself when it has no translation.
    std::string traduit(std::string_view source) const;
    std::size_t nombreTraductions(int numero) const;
    // Does language `numero` have an entry for this French text?
    bool contient(int numero, std::string_view source) const;
    // The French text that language `numero` translates as `traduction`, if any: a text shown in
    // one language finds its way back through it to the others.
    std::optional<std::string> original(int numero, std::string_view traduction) const;

private:
    void signale(std::string_view fichier, int ligne, std::string_view quoi);

    std::vector<Langue> langues_;
    std::map<int, std::unordered_map<std::string, std::string>> traductions_;
    std::map<int, std::unordered_map<std::string, std::string>> originaux_;
    int langue_ = -1;
    std::string erreur_;
};

} // namespace movanu
