/*
 * Follows outlines through the two steps that turn a path into filled triangles: flatten() breaks
 * it into contours of points, and the tessellator fills these by the even-odd rule. The fill tests
 * judge the result by its total area and by whether chosen points are covered, so they do not
 * depend on how a shape is split. The reuse tests are stricter: they compare reused objects with
 * fresh ones vertex by vertex, over a list of paths whose order matters.
 */
#include "kit/Path2d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Adds half the absolute cross product of each triangle, so the winding does not matter.
// Overlapping triangles count twice and would raise the total above the expected area.
float triangleArea(const std::vector<kit::Vec2f>& t)
{
    float area = 0.0f;
    // Written as i + 2 < size() because size() - 2 would wrap round for an empty list.
    for (size_t i = 0; i + 2 < t.size(); i += 3)
        area += std::fabs((t[i + 1].x - t[i].x) * (t[i + 2].y - t[i].y) -
                          (t[i + 2].x - t[i].x) * (t[i + 1].y - t[i].y)) / 2.0f;
    return area;
}

// A point is inside a triangle when it lies on the same side of all three edges, whichever way the
// triangle winds. On an edge the value is 0, which counts as covered, so test points should keep
// away from borders.
bool covers(const std::vector<kit::Vec2f>& t, const kit::Vec2f& p)
{
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        auto side = [&](const kit::Vec2f& a, const kit::Vec2f& b) {
            return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        };
        const float d1 = side(t[i], t[i + 1]), d2 = side(t[i + 1], t[i + 2]), d3 = side(t[i + 2], t[i]);
        if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0))
            return true;
    }
    return false;
}

// Goes along x first and then along y, so all squares made here with a positive size wind the same
// way.
kit::Path2d square(float x0, float y0, float size)
{
    kit::Path2d p;
    p.moveTo({x0, y0});
    p.lineTo({x0 + size, y0});
    p.lineTo({x0 + size, y0 + size});
    p.lineTo({x0, y0 + size});
    p.close();
    return p;
}

TEST(Path2d, FlatteningKeepsLinesAndEndsCurvesExactlyOnTheirEndPoint)
{
    kit::Path2d path;
    path.moveTo({0.0f, 0.0f});
    path.lineTo({10.0f, 0.0f});
    path.curveTo({10.0f, 5.0f}, {5.0f, 10.0f}, {0.0f, 10.0f});
    path.close();
    const std::vector<kit::Polyline> contours = kit::flatten(path, 1.0f);
    ASSERT_EQ(contours.size(), 1u);
    const kit::Polyline& c = contours[0];
    EXPECT_TRUE(c.closed);
    const int n = kit::cubicSegmentCount({10.0f, 0.0f}, {10.0f, 5.0f}, {5.0f, 10.0f}, {0.0f, 10.0f}, 1.0f);
    // One point from moveTo, one from lineTo and n from the curve, whose start is not repeated
    // because lineTo already gave it. Closing sets the flag and adds no copy of the first point.
    ASSERT_EQ(c.points.size(), 2u + n);
    EXPECT_EQ(c.points[0], kit::Vec2f(0.0f, 0.0f));
    EXPECT_EQ(c.points[1], kit::Vec2f(10.0f, 0.0f));
    EXPECT_EQ(c.points.back(), kit::Vec2f(0.0f, 10.0f));
    // The curve's midpoint (t = 0.5) of this symmetric curve lies on the diagonal.
    const kit::Vec2f& mid = c.points[1 + n / 2];
    // The curve starts at index 1, so with an even n the point n / 2 further on is t = 0.5. With
    // an odd n no point falls there and the comparison below would mean nothing.
    ASSERT_EQ(n % 2, 0);
    EXPECT_NEAR(mid.x, mid.y, 1e-4f);
}

TEST(Path2d, OpenPolylinesStayOpenAndEachMoveStartsAContour)
{
    kit::Path2d path;
    path.moveTo({0.0f, 0.0f});
    path.lineTo({1.0f, 1.0f});
    path.lineTo({2.0f, 0.0f});
    // Ends the first contour without closing it.
    path.moveTo({5.0f, 5.0f});
    path.lineTo({6.0f, 5.0f});
    const std::vector<kit::Polyline> contours = kit::flatten(path, 1.0f);
    ASSERT_EQ(contours.size(), 2u);
    EXPECT_FALSE(contours[0].closed);
    EXPECT_EQ(contours[0].points.size(), 3u);
    EXPECT_EQ(contours[1].points.size(), 2u);
}

// For these evenly spaced straight curves the count is length times scale, held between 8 and 64:
// 30 at scale 1 gives 30 and at 0.5 gives 15, while length 3 is raised to 8 and 3000 is cut to 64.
// A NaN coordinate has to end at the lower bound too, as NaN has no defined conversion to an
// integer.
TEST(Path2d, CurveSegmentCountGrowsWithLengthWithinBounds)
{
    const kit::Vec2f o(0.0f, 0.0f);
    EXPECT_EQ(kit::cubicSegmentCount(o, o, o, o, 1.0f), 8);
    EXPECT_EQ(kit::cubicSegmentCount(o, {1, 0}, {2, 0}, {3, 0}, 1.0f), 8);
    EXPECT_EQ(kit::cubicSegmentCount(o, {10, 0}, {20, 0}, {30, 0}, 1.0f), 30);
    EXPECT_EQ(kit::cubicSegmentCount(o, {10, 0}, {20, 0}, {30, 0}, 0.5f), 15);
    EXPECT_EQ(kit::cubicSegmentCount(o, {1000, 0}, {2000, 0}, {3000, 0}, 1.0f), 64);
    const float nan = std::nanf("");
    EXPECT_EQ(kit::cubicSegmentCount(o, {nan, 0}, {2, 0}, {3, 0}, 1.0f), 8);
}

TEST(Path2d, EvenOddFillLeavesTheInnerOfTwoNestedContoursEmpty)
{
    kit::Path2d path = square(0.0f, 0.0f, 10.0f);
    const kit::Path2d inner = square(3.0f, 3.0f, 4.0f);
    // The inner square runs the same way round: only the odd rule makes it a hole.
    for (size_t i = 0; i < inner.segments.size(); ++i)
        path.segments.push_back(inner.segments[i]);
    // Segments and points are two lists read side by side, so the inner points must be appended in
    // the same order as the inner segments.
    path.points.insert(path.points.end(), inner.points.begin(), inner.points.end());

    const std::vector<kit::Vec2f> triangles = kit::tessellateEvenOdd(kit::flatten(path, 1.0f));
    ASSERT_EQ(triangles.size() % 3, 0u);
    // 10 x 10 less 4 x 4 leaves 84; the non-zero rule would fill the hole and give 100.
    EXPECT_NEAR(triangleArea(triangles), 100.0f - 16.0f, 1e-3f);
    EXPECT_FALSE(covers(triangles, {5.0f, 5.0f}));
    EXPECT_TRUE(covers(triangles, {1.0f, 1.0f}));
}

TEST(Path2d, ASelfCrossingOutlineIsFilledByTheOddRule)
{
    // A bow tie: two triangles meeting at (5, 5); the tessellator adds the crossing vertex.
    kit::Path2d path;
    path.moveTo({0.0f, 0.0f});
    path.lineTo({10.0f, 10.0f});
    path.lineTo({10.0f, 0.0f});
    path.lineTo({0.0f, 10.0f});
    path.close();
    const std::vector<kit::Vec2f> triangles = kit::tessellateEvenOdd(kit::flatten(path, 1.0f));
    // Each half has a side of length 10 on x = 0 or x = 10 and its tip at (5, 5), so 25 + 25 = 50.
    // The point (1, 5) lies in the left half, while (5, 1) lies between the two.
    EXPECT_NEAR(triangleArea(triangles), 50.0f, 1e-3f);
    EXPECT_TRUE(covers(triangles, {1.0f, 5.0f}));
    EXPECT_FALSE(covers(triangles, {5.0f, 1.0f}));
}

// Paths of one to three contours, closed and open, with and without curves, and a self-crossing one.
std::vector<kit::Path2d> assortedPaths()
{
    // The contour counts run 2, 1, 1, 3, 1 and the open path comes last, so reused storage has to
    // shrink, grow and change from closed to open. Adding or moving a path also shifts the index
    // by which a test below picks the bow tie.
    std::vector<kit::Path2d> paths;
    kit::Path2d two = square(0.0f, 0.0f, 10.0f);
    two.moveTo({20.0f, 0.0f});
    two.curveTo({40.0f, 0.0f}, {40.0f, 20.0f}, {20.0f, 20.0f});
    two.lineTo({25.0f, 10.0f});
    two.close();
    paths.push_back(two);
    paths.push_back(square(1.0f, 2.0f, 3.0f));
    kit::Path2d bowTie;
    bowTie.moveTo({0.0f, 0.0f});
    bowTie.lineTo({10.0f, 10.0f});
    bowTie.lineTo({10.0f, 0.0f});
    bowTie.lineTo({0.0f, 10.0f});
    bowTie.close();
    paths.push_back(bowTie);
    kit::Path2d three = square(0.0f, 0.0f, 30.0f);
    for (float x : {5.0f, 15.0f}) {
        const kit::Path2d hole = square(x, 5.0f, 6.0f);
        three.segments.insert(three.segments.end(), hole.segments.begin(), hole.segments.end());
        three.points.insert(three.points.end(), hole.points.begin(), hole.points.end());
    }
    paths.push_back(three);
    kit::Path2d open;
    open.lineTo({3.0f, 4.0f}); // starts at the origin
    open.curveTo({6.0f, 0.0f}, {9.0f, 8.0f}, {12.0f, 0.0f});
    paths.push_back(open);
    return paths;
}

TEST(Path2d, FlatteningIntoReusedContoursGivesWhatAFreshFlatteningGives)
{
    // Fewer contours after more, open after closed: nothing of an earlier path may stay behind.
    std::vector<kit::Polyline> reused;
    // The second round puts the first path after the last one, so that closed contours also follow
    // an open one and two follow one.
    for (int round = 0; round < 2; ++round)
        for (const kit::Path2d& path : assortedPaths()) {
            const std::vector<kit::Polyline> fresh = kit::flatten(path, 1.0f);
            kit::flatten(path, 1.0f, reused);
            ASSERT_EQ(reused.size(), fresh.size());
            for (size_t c = 0; c < fresh.size(); ++c) {
                EXPECT_EQ(reused[c].closed, fresh[c].closed) << "contour " << c;
                EXPECT_EQ(reused[c].points, fresh[c].points) << "contour " << c;
            }
        }
}

TEST(Path2d, AReusedTessellatorGivesTheTrianglesOfAFreshOne)
{
    // After a polygon with more triangles, after one whose crossing made GLU add a vertex, and
    // after an empty one; the same vertices in the same order.
    kit::Tessellator reused;
    std::vector<kit::Path2d> paths = assortedPaths();
    // The empty path at index 1 moves the bow tie from index 2 to 3, which the last check of this
    // test relies on.
    paths.insert(paths.begin() + 1, kit::Path2d());
    for (int round = 0; round < 2; ++round)
        for (const kit::Path2d& path : paths) {
            const std::vector<kit::Polyline> contours = kit::flatten(path, 1.0f);
            const std::vector<kit::Vec2f> fresh = kit::tessellateEvenOdd(contours);
            EXPECT_EQ(reused.tessellateEvenOdd(contours), fresh);
        }
    // Two equally wrong results would also agree with each other, so one known area is checked as
    // well.
    EXPECT_NEAR(triangleArea(reused.tessellateEvenOdd(kit::flatten(paths[3], 1.0f))), 50.0f, 1e-3f)
        << "the bow tie";
}

TEST(Path2d, DegenerateOutlinesGiveNoTriangles)
{
    kit::Path2d line;
    line.moveTo({0.0f, 0.0f});
    line.lineTo({1.0f, 1.0f});
    line.close();
    // Two points enclose nothing. Checking the area and not the count lets triangles of zero area
    // pass, while an empty list of contours must give an empty result.
    EXPECT_NEAR(triangleArea(kit::tessellateEvenOdd(kit::flatten(line, 1.0f))), 0.0f, 1e-6f);
    EXPECT_TRUE(kit::tessellateEvenOdd({}).empty());
}

} // namespace
