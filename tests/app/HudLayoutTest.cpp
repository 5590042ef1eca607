/*
 * Checks the arithmetic that places things in the window: the world-to-pixel mapping, the order in
 * which the history rows are shown, the vertical bands of the measure rows and the fading of the
 * phase dots. The functions take plain sizes, frame numbers and indices, so no window is opened.
 */
#include "app/HudLayout.h"

#include <gtest/gtest.h>

TEST(HudLayout, DefaultWindowPutsTheAquariumLeftOfTheDisplay) {
    const HudLayout l = hudLayout(1280, 720);
    EXPECT_NEAR(l.viewHalfWidth, 1368.89f, 0.01f);
    EXPECT_FLOAT_EQ(l.viewHalfHeight, 770.0f);
    EXPECT_NEAR(l.viewCentreX, 596.93f, 0.01f);
    EXPECT_NEAR(l.viewLeft, -771.96f, 0.01f);
    EXPECT_NEAR(l.viewRight, 1965.81f, 0.01f);
    EXPECT_NEAR(l.hudLeft, 719.94f, 0.01f);
    // Pixels per world unit are 1280 / (2 * 1368.89) = 0.4675, so -700 lands at (-700 + 771.96) *
    // 0.4675 = 33.6.
    EXPECT_NEAR(worldToPixelX(l, -700.0f), 33.6f, 0.05f);
    EXPECT_NEAR(worldToPixelX(l, 700.0f), 688.2f, 0.05f);
    // The display column starts clear of the right wall.
    EXPECT_GT(l.hudLeft, worldToPixelX(l, 700.0f) + 30.0f);
}

// The history is a ring of 100 rows in which frame f fills row (f - 1) % 100. From frame 101 on,
// the oldest row shown is the one after the newest.
TEST(HudLayout, HistoryIndices) {
    const struct { int frame; int count; int oldest; int newest; } cases[] = {
        {1, 1, 0, 0},
        {2, 2, 0, 1},
        {100, 100, 0, 99},
        {101, 100, 1, 0},
        {5401, 100, 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(historyCount(c.frame), c.count) << c.frame;
        EXPECT_EQ(shownHistoryRow(c.frame, 0), c.oldest) << c.frame;
        EXPECT_EQ(shownHistoryRow(c.frame, c.count - 1), c.newest) << c.frame;
        EXPECT_EQ(shownHistoryRow(c.frame, c.count - 1), (c.frame - 1) % 100) << c.frame;
    }
    // Frame 101 shows rows 1 to 99 and then row 0.
    EXPECT_EQ(shownHistoryRow(101, 98), 99);
    EXPECT_EQ(shownHistoryRow(101, 99), 0);
}

// Baselines are 20 pixels apart and y grows downwards. A value of 0 lies 2 pixels below the
// baseline and 1 lies 14 above, a band of 16.
TEST(HudLayout, MeasureRowsPlotsAndBarsShareOneBand) {
    const int h = 720;
    EXPECT_FLOAT_EQ(measureBaseline(h, 0), 574.0f);
    EXPECT_FLOAT_EQ(measureBaseline(h, 5), 474.0f);
    EXPECT_FLOAT_EQ(measureBaseline(h, 8), 414.0f);
    EXPECT_FLOAT_EQ(sparklineY(h, 1, 0.0f), measureBaseline(h, 1) + 2.0f);
    EXPECT_FLOAT_EQ(sparklineY(h, 1, 1.0f), measureBaseline(h, 1) - 14.0f);
    EXPECT_FLOAT_EQ(barBottom(h, 6), sparklineY(h, 6, 0.0f));
    EXPECT_FLOAT_EQ(barTop(h, 6), sparklineY(h, 6, 1.0f));
    const HudLayout l = hudLayout(1280, 720);
    EXPECT_NEAR(phasePlotOriginX(l), 731.94f, 0.01f);
    EXPECT_FLOAT_EQ(phasePlotOriginY(h), 686.0f);
}

TEST(HudLayout, PhaseDotsFadeFromOldestToNewest) {
    EXPECT_FLOAT_EQ(phaseDotAlpha(0, 1), 0.0f);  // frame 1: the single dot is invisible
    EXPECT_FLOAT_EQ(phaseDotAlpha(0, 100), 0.0f);
    EXPECT_FLOAT_EQ(phaseDotAlpha(99, 100), 1.0f);
    // Alpha is the index over count - 1, here 1 / 2.
    EXPECT_FLOAT_EQ(phaseDotAlpha(1, 3), 0.5f);
}
