#include "kit/Camera.h"

#include <gtest/gtest.h>

namespace {

// Normalised device coordinates of a world point through projection x view.
std::array<float, 3> ndc(const kit::CameraOrtho& camera, float x, float y, float z = 0.0f)
{
    return kit::transformPoint(kit::multiply(camera.projectionMatrix(), camera.viewMatrix()), x, y, z);
}

TEST(Camera, AYDownViewMapsTopToTheUpperEdgeAndKeepsZZeroInsideTheDepthRange)
{
    // The world view of a 1280 x 720 window: bottom 770, top -770.
    const float e = 1280.0f / 720.0f * 1.1f * 700.0f, c = e * 2.2f / 6.0f + 95.0f;
    const kit::CameraOrtho camera(c - e, c + e, 770.0f, -770.0f, 0.0f, 1000.0f);
    struct Case {
        float x, y, ndcX, ndcY;
    };
    const Case cases[] = {
        {c - e, -770.0f, -1.0f, 1.0f}, // left, top: the window's upper left corner
        {c + e, 770.0f, 1.0f, -1.0f},  // right, bottom
        {c, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& k : cases) {
        const auto p = ndc(camera, k.x, k.y);
        EXPECT_NEAR(p[0], k.ndcX, 1e-5f) << k.x << ", " << k.y;
        EXPECT_NEAR(p[1], k.ndcY, 1e-5f) << k.x << ", " << k.y;
        EXPECT_GT(p[2], -1.0f);
        EXPECT_LT(p[2], 1.0f);
    }
    // The aquarium's walls at x = -700 and 700 land at about 33.6 and 688.2 pixels.
    EXPECT_NEAR((ndc(camera, -700.0f, 0.0f)[0] + 1.0f) * 640.0f, 33.6f, 0.1f);
    EXPECT_NEAR((ndc(camera, 700.0f, 0.0f)[0] + 1.0f) * 640.0f, 688.2f, 0.1f);
}

TEST(Camera, APixelProjectionWithReversedDepthKeepsTheWorldViewsZInRange)
{
    // The display's projection (near 10, far -10) under the world camera's view.
    const kit::CameraOrtho world;
    const kit::CameraOrtho pixels(0.0f, 1280.0f, 720.0f, 0.0f, 10.0f, -10.0f);
    const auto p = kit::transformPoint(kit::multiply(pixels.projectionMatrix(), world.viewMatrix()),
                                       640.0f, 0.0f, 0.0f);
    EXPECT_NEAR(p[0], 0.0f, 1e-6f);
    EXPECT_NEAR(p[1], 1.0f, 1e-6f); // y = 0 is the top edge
    EXPECT_GT(p[2], -1.0f);
    EXPECT_LT(p[2], 1.0f);
}

TEST(Camera, TheDefaultViewLooksFromZ01)
{
    const kit::CameraOrtho camera;
    const auto p = kit::transformPoint(camera.viewMatrix(), 3.0f, 4.0f, 0.0f);
    EXPECT_FLOAT_EQ(p[0], 3.0f);
    EXPECT_FLOAT_EQ(p[1], 4.0f);
    EXPECT_FLOAT_EQ(p[2], -0.1f);
}

} // namespace
