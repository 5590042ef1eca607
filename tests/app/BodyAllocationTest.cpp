// Drawing a body must not allocate once its buffers have grown: the outline, its flattening and
// its tessellation all go into storage kept between bodies. The counted allocations are those
// of operator new (GLU's own mallocs inside a tessellation are not seen).
#include "app/WorldDrawing.h"

#include "kit/Draw.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/support/CountedAllocations.h"

namespace {

struct Body {
    const char* what;
    std::vector<Vec2> trail; // oldest first
    float s, k;
};

const Body bodies[] = {
    {"straight prey", {Vec2(0, 0), Vec2(10, 0), Vec2(20, 0), Vec2(30, 0)}, 1.0f, 1.0f / 3.0f},
    {"turning prey", {Vec2(5, 9), Vec2(3, 6), Vec2(2, 3), Vec2(2, 0), Vec2(3, -3)}, 1.0f, 1.0f / 3.0f},
    {"hairpin prey", {Vec2(0, 1), Vec2(1, 0.5f), Vec2(0.5f, 0), Vec2(0, 0)}, 1.0f, 1.0f / 3.0f},
    {"predator", {Vec2(0, 0), Vec2(0, 4), Vec2(1, 8), Vec2(3, 11)}, 6.0f, 0.4714f},
    {"folded prey", {Vec2(10, 0), Vec2(20, 0), Vec2(10, 0), Vec2(30, 0)}, 1.0f, 1.0f / 3.0f},
};

TEST(BodyDrawing, OutlinesAreBuiltFlattenedAndTessellatedWithoutAllocatingOnceWarm)
{
    kit::Path2d outline;
    kit::PathDrawer drawer;
    std::vector<kit::Polyline> contours;
    // What drawing every body once does, without the GL calls; the number of triangles.
    auto drawAll = [&] {
        size_t triangles = 0;
        for (const Body& b : bodies) {
            bodyOutline(b.trail, b.s, b.k, outline);
            if (bodyOutlineFilled(b.trail))
                triangles += drawer.triangles(outline, 1.0f).size();
            else
                kit::flatten(outline, 1.0f, contours);
        }
        return triangles;
    };
    const size_t warm = drawAll();
    const long before = allocations;
    const size_t again = drawAll();
    EXPECT_EQ(allocations - before, 0) << "allocations in the second round";
    EXPECT_EQ(again, warm);
    EXPECT_GT(again, 0u);
}

TEST(BodyDrawing, TheReusedOutlineAndTessellatorGiveTheTrianglesOfFreshOnes)
{
    kit::Path2d outline;
    kit::PathDrawer drawer;
    for (int round = 0; round < 2; ++round)
        for (const Body& b : bodies) {
            if (!bodyOutlineFilled(b.trail))
                continue;
            bodyOutline(b.trail, b.s, b.k, outline);
            const kit::Path2d fresh = bodyOutline(b.trail, b.s, b.k);
            EXPECT_EQ(outline.segments, fresh.segments) << b.what;
            EXPECT_EQ(outline.points, fresh.points) << b.what;
            EXPECT_EQ(drawer.triangles(outline, 1.0f), kit::tessellateEvenOdd(kit::flatten(fresh, 1.0f)))
                << b.what;
        }
}

} // namespace
