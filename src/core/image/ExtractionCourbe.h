// A curve of a graph followed by its colour: the user gives one pixel of the curve (or its colour),
// and each column of the frame, one every `pas` columns, gives the mean row of the curve's pixels
// there. Axes, grid and labels of other colours are not that colour. From the start, each way,
// the curve is followed where it leads (a line through its last points): where it is missing (a
// dashed line, a gap in the ink, a label or another curve over it) the column is skipped, and a
// stretch of its colour off its path (a data mark, a legend, another curve of the same colour, an
// axis) is not taken; past a twentieth of the frame without it, the curve has ended that way.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/ImageRvb.h"

namespace movanu {

struct ReglagesExtraction {
    std::array<std::uint8_t, 3> couleur{};
    // Largest difference on any of the three channels (antialiased edges come within it).
    int tolerance = 60;
    int pas = 1; // columns between two points
    // Columns and rows searched, ends included: the axes' frame (the whole picture by default).
    std::optional<std::array<int, 4>> cadre; // left, top, right, bottom
};

struct PointCourbe {
    double x = 0; // column
    double y = 0; // mean row of the curve's pixels in that column
};

// The colour of a pixel (black outside the picture).
std::array<std::uint8_t, 3> CouleurPixel(const ImageRvb& image, int x, int y);

struct CourbeExtraite {
    std::vector<PointCourbe> points; // from left to right
    std::string raison; // why there is none (French)
};

// The curve through `depart` when given (its colour is then the pixel's), else the longest drawing of
// the colour in the frame (a label's edge or a mark is short), from its middle. A colour that covers
// a fifth of the frame is the background, not a curve: refused. With `pas`, the columns kept are
// counted from the frame's left.
CourbeExtraite ExtraitCourbe(const ImageRvb& image, ReglagesExtraction r, std::optional<std::array<int, 2>> depart);

// Isolated points ("points isolés"): the marks drawn like the one at `depart` (its colour, about its
// size: crosses, circles, squares, with or without error bars), each by the centre of its pixels,
// from left to right. A mark touching a curve of its colour is part of that curve and not found.
CourbeExtraite ExtraitMarques(const ImageRvb& image, ReglagesExtraction r, std::array<int, 2> depart);

// A curve's (x, y) values resampled at the multiples of `pas` within its extent, each y
// interpolated on a straight line between the two points around it; sorted by x.
std::vector<std::pair<double, double>> ReechantillonneEnX(std::vector<std::pair<double, double>> valeurs, double pas);

} // namespace movanu
