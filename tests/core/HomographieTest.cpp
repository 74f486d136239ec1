// The projective map from four points: each goes where asked, a straight line stays straight, the
// midpoint of a receding edge is not the middle of its image (what a single scale gets wrong), and
// points in line are refused.
#include <gtest/gtest.h>

#include "common/Homographie.h"

using namespace movanu;

TEST(Homographie, QuatrePointsDroitesEtPerspective)
{
    // A 2 x 1 rectangle seen in perspective: its far edge shorter.
    const std::array<PointPlan, 4> image{{{100, 400}, {500, 400}, {420, 100}, {180, 100}}};
    const std::array<PointPlan, 4> plan{{{0, 0}, {2, 0}, {2, 1}, {0, 1}}};
    const auto h = Homographie::DeQuatrePoints(image, plan);
    ASSERT_TRUE(h);
    for (std::size_t i = 0; i < 4; ++i) {
        const auto p = h->Applique(image[i]);
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->x, plan[i].x, 1e-9);
        EXPECT_NEAR(p->y, plan[i].y, 1e-9);
    }
    // The diagonals cross at the rectangle's centre, which is not the image's mid-height.
    const auto croisement = h->Applique({300, 212.5}); // where the image's diagonals cross
    ASSERT_TRUE(croisement);
    EXPECT_NEAR(croisement->x, 1, 1e-9);
    EXPECT_NEAR(croisement->y, 0.5, 1e-9);
    const auto miHauteur = h->Applique({300, 250});
    EXPECT_GT(std::abs(miHauteur->y - 0.5), 0.05);
    // Three in line: no plane.
    EXPECT_FALSE(Homographie::DeQuatrePoints({{{0, 0}, {1, 1}, {2, 2}, {0, 5}}}, plan));
    EXPECT_FALSE(Homographie::DeQuatrePoints(image, {{{0, 0}, {0, 0}, {1, 1}, {0, 1}}}));
}
