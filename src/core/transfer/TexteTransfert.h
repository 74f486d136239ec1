// The text handed to Plotvexa: program, title, comment, symbols, units, descriptions, rows,
// parameter lines and keyword blocks, each line ended by CR LF.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace movanu {

inline constexpr const char* kFinDeLigne = "\r\n";

struct BlocMotCle {
    std::string motCle; // "NOMX", "NOMY", "ORTHO", "LIGNE", "ANALOG", "COULEUR", "INCERT", "FICHIER"
    std::vector<std::string> valeurs;
};

struct ContenuTransfert {
    std::string programme;
    std::optional<std::string> titre; // no title line at all when absent
    std::string commentaire;
    std::vector<std::string> symboles;
    std::vector<std::string> unites;
    std::optional<std::vector<std::string>> descriptions;
    std::vector<std::vector<std::string>> lignes; // cells already formatted
    std::vector<std::string> parametre; // lines from LignesParametre, possibly none
    std::vector<BlocMotCle> blocs;
};

// The whole text; a CR or LF inside a single-line field (path, comment, symbol) becomes a blank.
std::string AssembleTransfert(const ContenuTransfert& c);

// "&" + count + " " + keyword.
std::string EnTeteMotCle(std::size_t nombre, const std::string& motCle);

// "x1", "x2"... or the bare symbol when there is only one.
std::vector<std::string> SymbolesIndexes(const std::string& base, int nombre);

// The four parameter lines (empty line, then symbol, unit and value each followed by a tab), or
// none when the symbol is empty or the value is no number.
std::vector<std::string> LignesParametre(
    const std::string& symbole, const std::string& unite, const std::string& valeur, char separateur);

// A field that must stay on one line.
std::string SurUneLigne(std::string texte);

// Joins fields with a separator.
std::string Joint(const std::vector<std::string>& champs, char separateur);

} // namespace movanu
