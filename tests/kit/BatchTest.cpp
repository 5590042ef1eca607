/*
 * Checks how drawing calls are gathered into one vertex list and cut into runs, each a stretch of
 * vertices with one mode and one line width. The first test follows a mixed sequence of primitives
 * through the start, length and width of its runs. The second compares a circle's triangles with
 * the outline from circlePoints, float for float.
 */
#include "kit/Batch.h"
#include "kit/Draw.h"

#include <gtest/gtest.h>

namespace {

using Mode = kit::Batch::Mode;

const kit::ColorA red(1.0f, 0.0f, 0.0f, 1.0f);
// Four different components, so that swapped channels show up in the colour comparison.
const kit::ColorA faint(0.2f, 0.4f, 0.6f, 0.25f);

struct Run {
    Mode mode;
    int first, count;
    float lineWidth;
};

void expectRuns(const kit::Batch& batch, const std::vector<Run>& expected)
{
    // A failed ASSERT leaves only this function, before the indexing below; the calling test goes
    // on.
    ASSERT_EQ(batch.runs().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const kit::Batch::Run& r = batch.runs()[i];
        EXPECT_EQ(r.mode, expected[i].mode) << "run " << i;
        EXPECT_EQ(r.first, expected[i].first) << "run " << i;
        EXPECT_EQ(r.count, expected[i].count) << "run " << i;
        // For triangles and quads the width in the expected table is not compared.
        if (r.mode == Mode::Lines || r.mode == Mode::LineStrip) {
            EXPECT_EQ(r.lineWidth, expected[i].lineWidth) << "run " << i;
        }
    }
}

TEST(Batch, PrimitivesShareADrawUntilTheKindOrTheLineWidthChangesAndStripsStandAlone)
{
    kit::Batch batch;
    batch.lineWidth(2);
    batch.beginLineStrip(red); // 0: a strip of three points
    for (float x : {0.0f, 1.0f, 2.0f})
        batch.stripPoint({x, 0.0f});
    // Radius 1 gives 6 segments, the integer part of 2 pi, and 6 triangles of 3 vertices make 18.
    batch.solidCircle({0, 0}, 1.0f, red);  // 3: a hexagon, 18 vertices
    // The points of a strip are connected in sequence, so two strips in one run would gain a
    // segment from the end of one to the start of the next.
    batch.beginLineStrip(red);             // 21: strips never join
    batch.stripPoint({0, 0});
    batch.stripPoint({1, 1});
    batch.solidCircle({5, 5}, 1.0f, red);  // 23
    batch.solidCircle({6, 5}, 1.0f, faint); // joins the triangles before it
    batch.solidRect(kit::Rectf(0, 0, 1, 1), red); // 59
    batch.solidRect(kit::Rectf(2, 2, 3, 3), red);
    batch.lineWidth(1);
    batch.line({0, 0}, {1, 0}, red); // 67
    batch.line({0, 1}, {1, 1}, red);
    batch.lineWidth(0.5f);
    batch.line({0, 2}, {1, 2}, red); // 71: another width, another draw
    batch.lineWidth(7);
    batch.solidCircle({0, 0}, 1.0f, red); // 73: the width does not split triangles
    batch.lineWidth(8);
    batch.solidCircle({0, 0}, 1.0f, red);
    expectRuns(batch, {{Mode::LineStrip, 0, 3, 2},
                       {Mode::Triangles, 3, 18, 2},
                       {Mode::LineStrip, 21, 2, 2},
                       {Mode::Triangles, 23, 36, 2},
                       {Mode::Quads, 59, 8, 2},
                       {Mode::Lines, 67, 4, 1},
                       {Mode::Lines, 71, 2, 0.5f},
                       {Mode::Triangles, 73, 36, 7}});
    EXPECT_EQ(batch.vertices().size(), 109u);

    batch.clear();
    EXPECT_TRUE(batch.vertices().empty());
    batch.line({0, 0}, {1, 0}, red);
    expectRuns(batch, {{Mode::Lines, 0, 2, 1}}); // a cleared batch starts at width 1 again
}

TEST(Batch, ACircleIsTheFanOfDrawSolidCircleAsTrianglesInItsColour)
{
    const kit::Vec2f centre(100.5f, -30.25f);
    // 0 asks for the automatic count, which is 12 at radius 2; the other two lie below and above
    // it.
    for (int segments : {0, 3, 40}) {
        kit::Batch batch;
        batch.solidCircle(centre, 2.0f, faint, segments);
        const std::vector<kit::Vec2f> outline = kit::circlePoints(centre, 2.0f, segments);
        const size_t n = outline.size();
        ASSERT_EQ(batch.vertices().size(), 3 * n) << segments << " segments";
        // The modulo closes the fan: with n = 3, triangle 2 runs from p2 back to p0.
        for (size_t i = 0; i < n; ++i) {
            // Triangle i of the fan centre, p0, p1, ..., p(n-1), p0, with the very same floats.
            const kit::Vec2f expected[3] = {centre, outline[i], outline[(i + 1) % n]};
            for (int j = 0; j < 3; ++j) {
                const kit::Batch::Vertex& v = batch.vertices()[3 * i + j];
                EXPECT_EQ(v.x, expected[j].x) << "triangle " << i << " vertex " << j;
                EXPECT_EQ(v.y, expected[j].y) << "triangle " << i << " vertex " << j;
                EXPECT_EQ(kit::ColorA(v.r, v.g, v.b, v.a), faint);
            }
        }
    }
}

} // namespace
