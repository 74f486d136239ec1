/*
 * Solves for the eight unknown coefficients of a plane-to-plane projective map, the ninth being
 * fixed at 1, and applies the result to points. Both sets of four points are screened for
 * collinear triples before the linear system is built. Failure at either stage gives an empty
 * optional, so callers must test every result.
 */
#include "common/Homographie.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace movanu {

namespace {

// Twice the signed area of the triangle abc.
double aire(const PointPlan& a, const PointPlan& b, const PointPlan& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// The area threshold grows with the square of the extent, so the test does not depend on units: an
// extent of 1000 gives 1e-3. Four identical points have extent 0 and count as aligned.
bool troisAlignes(const std::array<PointPlan, 4>& p)
{
    double echelle = 0;
    for (const PointPlan& q : p) {
        echelle = std::max({echelle, std::abs(q.x - p[0].x), std::abs(q.y - p[0].y)});
    }
    const double seuil = 1e-9 * echelle * echelle;
    return !(echelle > 0) || std::abs(aire(p[0], p[1], p[2])) <= seuil || std::abs(aire(p[0], p[1], p[3])) <= seuil
        || std::abs(aire(p[0], p[2], p[3])) <= seuil || std::abs(aire(p[1], p[2], p[3])) <= seuil;
}

} // namespace

std::optional<Homographie> Homographie::DeQuatrePoints(const std::array<PointPlan, 4>& de, const std::array<PointPlan, 4>& vers)
{
    if (troisAlignes(de) || troisAlignes(vers)) {
        return std::nullopt;
    }
    // h11 x + h12 y + h13 - h31 x X - h32 y X = X, and the same for Y: eight equations, solved by
    // elimination with partial pivoting.
    std::array<std::array<double, 9>, 8> a{};
    for (std::size_t i = 0; i < 4; ++i) {
        const double x = de[i].x, y = de[i].y, X = vers[i].x, Y = vers[i].y;
        a[2 * i] = {x, y, 1, 0, 0, 0, -x * X, -y * X, X};
        a[2 * i + 1] = {0, 0, 0, x, y, 1, -x * Y, -y * Y, Y};
    }
    for (std::size_t c = 0; c < 8; ++c) {
        std::size_t pivot = c;
        for (std::size_t r = c + 1; r < 8; ++r) {
            if (std::abs(a[r][c]) > std::abs(a[pivot][c])) {
                pivot = r;
            }
        }
        // Written as a negated comparison so that a NaN pivot is refused along with a vanishing
        // one.
        if (!(std::abs(a[pivot][c]) > 1e-300)) {
            return std::nullopt;
        }
        std::swap(a[c], a[pivot]);
        // Clearing the column above the pivot as well as below leaves a diagonal matrix, so each
        // unknown is later a single division with no back substitution.
        for (std::size_t r = 0; r < 8; ++r) {
            if (r != c) {
                const double f = a[r][c] / a[c][c];
                for (std::size_t k = c; k < 9; ++k) {
                    a[r][k] -= f * a[c][k];
                }
            }
        }
    }
    Homographie h;
    for (std::size_t i = 0; i < 8; ++i) {
        h.h_[i] = a[i][8] / a[i][i];
    }
    h.h_[8] = 1;
    for (double v : h.h_) {
        if (!std::isfinite(v)) {
            return std::nullopt;
        }
    }
    return h;
}

std::optional<PointPlan> Homographie::Applique(PointPlan p) const
{
    const double w = h_[6] * p.x + h_[7] * p.y + h_[8];
    // The divisor w reaches zero on the vanishing line; the negated test also turns a NaN into no
    // result.
    if (!(std::abs(w) > 1e-12)) {
        return std::nullopt;
    }
    return PointPlan{(h_[0] * p.x + h_[1] * p.y + h_[2]) / w, (h_[3] * p.x + h_[4] * p.y + h_[5]) / w};
}

} // namespace movanu
