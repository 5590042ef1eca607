/*
 * Checks the colours, sizes and outlines used to draw the world, without drawing anything. The
 * colour tests go from a risk, group or state to an index and on to a table entry. The outline
 * tests look at the segments and points of the path built from a trail, whose newest position is
 * stored last. The remaining tests cover the carcass fade and the marker on a target.
 */
#include "app/WorldDrawing.h"

#include "world/Colors.h"
#include "world/CollectiveMeasures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The tables are flat, three floats to a colour, so entry i starts at 3 * i. Alpha is fixed at 1.
kit::ColorA entry(const float* table, int i) { return kit::ColorA(table[3 * i], table[3 * i + 1], table[3 * i + 2], 1); }

}  // namespace

// The index goes up only once the risk is above an edge, so 0.25 stays at 1 and the next larger
// values give 2.
TEST(WorldDrawing, RiskColourBinsAtTheirEdges) {
    const struct { float risk; int index; } cases[] = {
        {0.0f, 0},
        {0.05f, 0},   // on an edge: that edge's index
        {0.06f, 1},
        {0.25f, 1},
        {0.2500001f, 2},
        {0.45f, 2},
        {0.55f, 3},
        {0.75f, 4},
        {0.95f, 5},
        {0.96f, 6},
        {1.0f, 6},
        {-1.0f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 6},  // passes every edge
    };
    for (const auto& c : cases) EXPECT_EQ(riskColorIndex(c.risk), c.index) << c.risk;
}

// Groups are numbered from 1 and table entries from 0, so group 9 takes entry 8, the last one, and
// higher numbers are held there.
TEST(WorldDrawing, GroupsBeyondTheNinthShareTheLastColour) {
    const struct { int group; int index; } cases[] = {{1, 0}, {2, 1}, {9, 8}, {10, 8}, {12, 8}, {100, 8}};
    for (const auto& c : cases) EXPECT_EQ(groupColorIndex(c.group), c.index) << c.group;
    EXPECT_EQ(groupColor(12), entry(groupColors, 8));
}

// Group and state colours need neighbours in the current step and turn black without them; risk
// colouring ignores that flag. Risk 0.5 lies between the edges 0.45 and 0.55 and so takes entry 3.
TEST(WorldDrawing, PreyColourByCoding) {
    const kit::ColorA black(0, 0, 0, 1);
    const struct { int coding; float risk; bool neighbours; int group; int state; kit::ColorA colour; } cases[] = {
        {COLOR_NONE, 0.99f, true, 3, STATE_POLAR, entry(colorScale, 0)},
        {COLOR_RISK, 0.5f, false, -1, STATE_TRANSITION, entry(colorScale, 3)},
        {COLOR_GROUP, 0.0f, true, 12, STATE_SWARM, entry(groupColors, 8)},
        {COLOR_GROUP, 0.0f, true, 1, STATE_SWARM, entry(groupColors, 0)},
        {COLOR_GROUP, 0.0f, false, 1, STATE_SWARM, black},    // no neighbours this step
        {COLOR_GROUP, 0.0f, false, -1, STATE_TRANSITION, black}, // fresh prey
        {COLOR_STATE, 0.0f, true, 2, STATE_MILLING, entry(stateColors, 2)},
        {COLOR_STATE, 0.0f, false, 2, STATE_MILLING, black},
        {7, 0.99f, true, 2, STATE_MILLING, entry(colorScale, 0)},  // unknown coding
    };
    for (const auto& c : cases)
        EXPECT_EQ(preyColor(c.coding, c.risk, c.neighbours, c.group, c.state), c.colour) << c.coding << " " << c.group;
}

// Above an energy of 60 alpha is held at 1; below, it is energy / 60, so 30 gives 0.5.
TEST(WorldDrawing, CarcassFadesAfterSixtyAndKilledOnesAreLarger) {
    const struct { float energy; float alpha; } cases[] = {
        {120.0f, 1.0f}, {90.0f, 1.0f}, {60.0f, 1.0f}, {30.0f, 0.5f}, {59.0f, 59.0f / 60.0f}, {0.0f, 0.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(carcassAlpha(c.energy), c.alpha) << c.energy;
    EXPECT_FLOAT_EQ(carcassScale(true), 6.0f);
    EXPECT_FLOAT_EQ(carcassScale(false), 2.0f);
}

TEST(WorldDrawing, BodyOutlineOfAStraightPreyTrail) {
    // Moving along +x: newest point last, so the nose lies ahead of p0 = (30, 0).
    const std::vector<Vec2> trail = {Vec2(0, 0), Vec2(10, 0), Vec2(20, 0), Vec2(30, 0)};
    const kit::Path2d path = bodyOutline(trail, 1.0f, 1.0f / 3.0f);
    using T = kit::Path2d::SegmentType;
    // A move or line takes one point, a cubic three and a close none: 1 + 3 + 6 + 3 = 13 points.
    const std::vector<T> segments = {T::Move, T::Cubic, T::Line, T::Line, T::Line, T::Line,
                                     T::Line, T::Line, T::Cubic, T::Close};
    EXPECT_EQ(path.segments, segments);
    ASSERT_EQ(path.points.size(), 13u);
    // U = (-1, 0) points backwards, N = (0, -1).
    const std::vector<kit::Vec2f> expected = {
        {31, 0},                                             // nose
        {31, -1.0f / 3}, {30 + 1.0f / 3, -1}, {30, -1},      // first curve to p0 + N
        {20, -0.8f}, {10, -0.25f}, {0, 0}, {10, 0.25f}, {20, 0.8f}, {30, 1},
        {30 + 1.0f / 3, 1}, {31, 1.0f / 3}, {31, 0},         // back to the nose
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(path.points[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(path.points[i].y, expected[i].y, 1e-5f) << i;
    }
    EXPECT_TRUE(bodyOutlineFilled(trail));
}

// The fifth, oldest point (99, 99) must leave no trace. The tail is point 6: the move is 0, the
// first cubic 1 to 3, and two lines lead on to it.
TEST(WorldDrawing, PredatorOutlineScalesWithSizeAndUsesOnlyTheNewestFourPoints) {
    const std::vector<Vec2> trail = {Vec2(99, 99), Vec2(0, 0), Vec2(0, 10), Vec2(0, 20), Vec2(0, 30)};
    const kit::Path2d path = bodyOutline(trail, 6.0f, 0.4714f);
    EXPECT_NEAR(path.points[0].x, 0.0f, 1e-5f);
    EXPECT_NEAR(path.points[0].y, 36.0f, 1e-5f);  // nose s = 6 ahead of p0
    EXPECT_NEAR(path.points[6].x, 0.0f, 1e-5f);   // tail at p3 = (0, 0)
    EXPECT_NEAR(path.points[6].y, 0.0f, 1e-5f);
}

// Counted from the newest, the folded trail has p1 = p3 = (10, 0). The comparison is exact: an
// offset of 0.0001 is enough for the outline to be filled.
TEST(WorldDrawing, OutlineIsOnlyStrokedWhenTailMeetsSecondPoint) {
    const std::vector<Vec2> folded = {Vec2(10, 0), Vec2(20, 0), Vec2(10, 0), Vec2(30, 0)};
    EXPECT_FALSE(bodyOutlineFilled(folded));
    const std::vector<Vec2> nearly = {Vec2(10, 0.0001f), Vec2(20, 0), Vec2(10, 0), Vec2(30, 0)};
    EXPECT_TRUE(bodyOutlineFilled(nearly));
}

// The corners are relative to the target and do not grow with the distance: 10 units apart still
// gives a tip at length 1. Equal positions leave no direction to normalise, hence the zeros.
TEST(WorldDrawing, TargetTrianglePointsAwayFromThePredator) {
    const auto t = targetTriangle(Vec2(10, 0), Vec2(0, 0));
    EXPECT_FLOAT_EQ(t[0].x, 1);
    EXPECT_FLOAT_EQ(t[0].y, 0);
    EXPECT_FLOAT_EQ(t[1].x, -1);
    EXPECT_FLOAT_EQ(t[1].y, -1);
    EXPECT_FLOAT_EQ(t[2].x, -1);
    EXPECT_FLOAT_EQ(t[2].y, 1);
    const auto p = targetTriangle(Vec2(5, 5), Vec2(5, 5));  // coinciding: a point, not NaN
    for (const auto& v : p) {
        EXPECT_EQ(v.x, 0.0f);
        EXPECT_EQ(v.y, 0.0f);
    }
}
