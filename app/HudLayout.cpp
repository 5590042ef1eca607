/*
 * Computes positions in the window from plain numbers and keeps no state. hudLayout has to run
 * before worldToPixelX and phasePlotOriginX, which read its result; the row functions need only
 * the window height and a row number.
 */
#include "app/HudLayout.h"

#include <algorithm>

HudLayout hudLayout(int width, int height) {
    HudLayout l;
    l.width = width;
    l.height = height;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    l.viewHalfWidth = aspect * 1.1f * 700.0f;
    l.viewHalfHeight = 1.1f * 700.0f;
    l.viewCentreX = l.viewHalfWidth * 2.2f / 6.0f + 95.0f;
    l.viewLeft = l.viewCentreX - l.viewHalfWidth;
    l.viewRight = l.viewCentreX + l.viewHalfWidth;
    // The middle term is the width of 700 world units in pixels; a 1280 x 720 window gives a
    // viewHalfWidth of 1368.9 and a hudLeft of about 719.9.
    l.hudLeft = static_cast<float>(width) / 3.0f + 350.0f * static_cast<float>(width) / l.viewHalfWidth - 34.0f;
    return l;
}

float worldToPixelX(const HudLayout& layout, float worldX) {
    return (worldX - layout.viewLeft) / (layout.viewRight - layout.viewLeft) * static_cast<float>(layout.width);
}

int historyCount(int frame) { return std::min(frame, 100); }

// Frame 250 shows rows 50 to 99, then 0 to 49.
int shownHistoryRow(int frame, int i) { return (std::max(frame - 100, 0) + i) % 100; }

float measureBaseline(int height, int k) { return static_cast<float>(height - 146 - 20 * k); }

float sparklineY(int height, int k, float value) {
    return static_cast<float>(height - 144 - 20 * k) - 16.0f * value;
}

float barTop(int height, int k) { return static_cast<float>(height - 160 - 20 * k); }

float barBottom(int height, int k) { return static_cast<float>(height - 144 - 20 * k); }

float phasePlotOriginX(const HudLayout& layout) { return layout.hudLeft + 12.0f; }

float phasePlotOriginY(int height) { return static_cast<float>(height - 34); }

// With a single row the divisor stays 1, which avoids 0 / 0 and gives alpha 0.
float phaseDotAlpha(int i, int n) { return static_cast<float>(i) / static_cast<float>(std::max(n - 1, 1)); }
