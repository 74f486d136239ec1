// The block of the frame under the pointer while measuring, and its difference with the block
// kept at the first point of a mobile: the thumbnail shows how the mobile moved.
#pragma once

#include "common/ImageRvb.h"

namespace movanu {

inline constexpr int kCoteBloc = 41;

// The 41 x 41 frame pixels around the view position (vx, vy) at magnification `zoom`, clamped at
// the frame's edges.
ImageRvb BlocVivant(const ImageRvb& image, int vx, int vy, int zoom);

// |a - b| per channel, turned half a turn; on a white background (255 minus the difference) unless
// `fondNoir`. An empty block gives the plain background.
ImageRvb DifferenceBlocs(const ImageRvb& vivant, const ImageRvb& reference, bool fondNoir);

} // namespace movanu
