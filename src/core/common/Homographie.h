// The projective map between two planes from four points and their images: a sheet, a floor or a
// graph photographed at an angle, measured in its own plane.
#pragma once

#include <array>
#include <optional>

namespace movanu {

struct PointPlan {
    double x = 0;
    double y = 0;
};

class Homographie {
public:
    // The map taking each `de[i]` to `vers[i]`; none when three of the points are in line (no
    // plane is defined).
    static std::optional<Homographie> DeQuatrePoints(const std::array<PointPlan, 4>& de, const std::array<PointPlan, 4>& vers);
    // The image of a point; none on the vanishing line (the point maps to infinity).
    std::optional<PointPlan> Applique(PointPlan p) const;

private:
    std::array<double, 9> h_{}; // row by row, h_[8] = 1
};

} // namespace movanu
