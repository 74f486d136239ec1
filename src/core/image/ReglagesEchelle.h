// What the axes dialog sets: the kind of axes, the vectors' lengths (or end values on a log axis),
// the values at the origin, the reference column, the number of series and the names and units
// the table and the transfer show.
#pragma once

#include <optional>
#include <string>

namespace movanu {

struct ReglagesEchelle {
    int ModeAxes = 2; // 0 one axis, 1 two free axes, 2 orthonormal and parallel to the picture's sides
    bool AvecReference = true;
    double LongueurX = 1;
    double LongueurY = 1;
    double Increment = 1;
    bool LogX = false;
    bool LogY = false;
    double OrigineX = 0;
    double OrigineY = 0;
    int NbreSerie = 1;
    std::string nomT = "t";
    std::string uniteT = "s";
    std::string nomX = "X";
    std::string uniteX = "m";
    std::string nomY = "Y";
    std::string uniteY = "m";

    // The reason these values give no scale (one of a few fixed French texts), or nothing.
    std::optional<std::string> Refus() const;
    // As they apply: one axis or orthonormal axes take X's length (and, orthonormal, its unit)
    // from Y; a log X only with two free axes; the increment 1 without a reference column.
    ReglagesEchelle Normalises() const;
    bool operator==(const ReglagesEchelle&) const = default;
};

} // namespace movanu
