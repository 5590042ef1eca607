#include "kit/App.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

TEST(App, FrameRateStartsOnAt60AndSettingARateSwitchesTheLimitOn)
{
    kit::App app;
    EXPECT_TRUE(app.isFrameRateEnabled());
    EXPECT_FLOAT_EQ(app.getFrameRate(), 60.0f);

    app.disableFrameRate();
    EXPECT_FALSE(app.isFrameRateEnabled());
    EXPECT_FLOAT_EQ(app.getFrameRate(), 60.0f); // the rate is kept while off

    app.setFrameRate(FLT_MAX);
    EXPECT_TRUE(app.isFrameRateEnabled());
    EXPECT_EQ(app.getFrameRate(), FLT_MAX);
    app.disableFrameRate();
    app.setFrameRate(60.0f);
    EXPECT_TRUE(app.isFrameRateEnabled());
}

TEST(App, QuitIsAPlainRequestAndWindowSizeIsState)
{
    kit::App app;
    EXPECT_FALSE(app.isQuitRequested());
    app.quit();
    EXPECT_TRUE(app.isQuitRequested());

    app.setWindowSize(1280, 720);
    EXPECT_EQ(app.getWindowWidth(), 1280);
    EXPECT_EQ(app.getWindowHeight(), 720);
    EXPECT_FLOAT_EQ(app.getWindowAspectRatio(), 1280.0f / 720.0f);
    EXPECT_FALSE(app.isFullScreen());
}

TEST(App, MsaaFallbackTriesTheRequestThenFewerSamplesThenNone)
{
    struct Case {
        int requested;
        std::vector<int> order;
    };
    const Case cases[] = {
        {16, {16, 8, 4, 2, 0}},
        {8, {8, 4, 2, 0}},
        {4, {4, 2, 0}},
        {2, {2, 0}},
        {0, {0}},
        {6, {6, 4, 2, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kit::msaaFallback(c.requested), c.order) << "requested " << c.requested;
}

TEST(App, NextFrameIsDueOneIntervalLaterButNeverInThePast)
{
    struct Case {
        double due, now;
        float fps;
        double expected;
    };
    const Case cases[] = {
        {10.0, 10.001, 50.0f, 10.02},  // on time: one interval after the last due time
        {10.0, 10.019, 50.0f, 10.02},  // the frame took nearly all of its interval
        {10.0, 10.5, 50.0f, 10.5},     // late: start afresh from now, no hurrying to catch up
        {10.0, 10.0, FLT_MAX, 10.0},   // the largest float rate paces nothing
    };
    for (const Case& c : cases)
        EXPECT_NEAR(kit::nextFrameDue(c.due, c.now, c.fps), c.expected, 1e-9)
            << "due " << c.due << " now " << c.now << " fps " << c.fps;
}

} // namespace
