// Reads a transfer text back (the stand-in analysis program and the tests use it).
//
// The title line is optional (the Michelson writer has none): the symbol line is the first line,
// after the title-line position or else right after the comment, whose fields are all non-empty
// and which is followed by a unit line with the same number of fields. A description line is a
// line of as many fields that are not all numbers. Rows end at an empty line, a keyword header or
// the end of the text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "transfer/TexteTransfert.h"

namespace movanu {

struct ParametrePage {
    std::string symbole;
    std::string unite;
    std::string valeur;
};

struct PageLue {
    std::string programme;
    std::optional<std::string> titre;
    std::string commentaire;
    std::vector<std::string> symboles;
    std::vector<std::string> unites;
    std::optional<std::vector<std::string>> descriptions;
    std::vector<std::vector<std::string>> lignes;
    std::optional<ParametrePage> parametre;
    std::vector<BlocMotCle> blocs;
};

struct ResultatLecture {
    std::optional<PageLue> page;
    std::string erreur; // French, with the line number, when `page` is empty
};

ResultatLecture LitTexteTransfert(std::string_view texte);

} // namespace movanu
