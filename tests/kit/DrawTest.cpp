/*
 * Checks the geometry behind circles and the lookup of web colour names, all as plain values. A
 * count of 0 makes circlePoints use the automatic segment count, so the radius 1 row of the first
 * test returns as the hexagon of the second.
 */
#include "kit/Color.h"
#include "kit/Draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Draw, CircleSegmentCountIsTheIntegerPartOfTwoPiRAtLeastTwo)
{
    struct Case {
        float radius;
        int segments;
    };
    const Case cases[] = {
        {1.0f, 6},      // 6.28: the unit circle of the centroid marker is a hexagon
        {2.0f, 12},     // 12.57
        {4.0f, 25},     // 25.13: the collision ring
        {6.0f, 37},     // 37.70
        {12.0f, 75},    // 75.40
        {0.5f, 3},      // 3.14
        {0.3f, 2},      // 1.88: at least 2
        {0.0f, 2},
        {-3.0f, 2},
        {std::numeric_limits<float>::quiet_NaN(), 2},
    };
    // Negative radii and NaN must end at 2 as well. Converting NaN to an integer is undefined in
    // C++, so the lower bound has to apply before the conversion.
    for (const Case& c : cases)
        EXPECT_EQ(kit::circleSegmentCount(c.radius), c.segments) << "radius " << c.radius;
}

TEST(Draw, CirclePointsLieOnTheCircleWithTheAutomaticCount)
{
    const std::vector<kit::Vec2f> hexagon = kit::circlePoints({10.0f, -5.0f}, 1.0f, 0);
    ASSERT_EQ(hexagon.size(), 6u);
    // The first point lies at angle 0: 10 + 1 = 11, at the centre's height.
    EXPECT_FLOAT_EQ(hexagon[0].x, 11.0f);
    EXPECT_FLOAT_EQ(hexagon[0].y, -5.0f);
    for (const kit::Vec2f& p : hexagon)
        EXPECT_NEAR(std::hypot(p.x - 10.0f, p.y + 5.0f), 1.0f, 1e-5f);
    EXPECT_EQ(kit::circlePoints({0.0f, 0.0f}, 1.0f, 40).size(), 40u); // an explicit count wins
}

TEST(Color, WebColourNames)
{
    EXPECT_EQ(kit::webColor("darkorange"), kit::ColorA(1.0f, 140.0f / 255.0f, 0.0f, 1.0f));
    EXPECT_EQ(kit::webColor("white"), kit::ColorA(1.0f, 1.0f, 1.0f, 1.0f));
    kit::ColorA c(0.1f, 0.2f, 0.3f, 0.4f);
    // Capitals and a trailing blank are not smoothed over, and the output argument may be written
    // only on success.
    EXPECT_FALSE(kit::findWebColor("DarkOrange ", c));
    EXPECT_EQ(c, kit::ColorA(0.1f, 0.2f, 0.3f, 0.4f)) << "left alone when unknown";
    try {
        kit::webColor("darkorang");
        FAIL() << "no error for an unknown name";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"darkorang\""), std::string::npos);
    }
}

} // namespace
