// What the video windows' table shows: the header row, every complete row, and the row being
// pointed with the mobiles already clicked. One writer for both windows.
#pragma once

#include <string>
#include <vector>

#include "video/ModeleVideo.h"

namespace movanu {

struct TableauPointage {
    std::vector<std::string> entetes; // t(s), then x and y of each mobile
    std::vector<std::vector<std::string>> lignes; // a partial row has empty cells for the rest
};

TableauPointage ContenuTableau(const ModeleVideo& m, bool mesureEnCours, char separateur);

// The colour of a column: 0 for the time (black), else the mobile's number.
inline int MobileDeColonne(int colonne)
{
    return (colonne + 1) / 2;
}

} // namespace movanu
