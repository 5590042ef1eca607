#pragma once
// Figures of the window's layout: the world view's bounds and where the head-up display's rows,
// plots and bars go, in window pixels with y growing downwards. Pure, so tests need no window.

// The world view and the display column of a window of width x height pixels.
struct HudLayout {
    int width = 0;             // pixels
    int height = 0;            // pixels
    float viewHalfWidth = 0;   // world units: aspect x 1.1 x 700
    float viewHalfHeight = 0;  // world units: 770
    float viewCentreX = 0;     // world units: shifts the aquarium into the left part
    float viewLeft = 0;        // world x at the window's left edge
    float viewRight = 0;       // world x at the window's right edge
    float hudLeft = 0;         // pixels: left edge of the display column
};

HudLayout hudLayout(int width, int height);

// Window pixel column of a world x under the world camera.
float worldToPixelX(const HudLayout& layout, float worldX);

// History ring of 100 rows: how many rows are shown at frame F (at least 1), and which ring row
// is the i-th shown one, oldest first. The newest is row (F - 1) % 100.
int historyCount(int frame);
int shownHistoryRow(int frame, int i);

// Measure rows k = 0 (bottom) to 8 (top).
float measureBaseline(int height, int k);                 // label and value baseline
float sparklineY(int height, int k, float value);         // 0 lies 2 px below the baseline, 1 16 px higher
float barTop(int height, int k);
float barBottom(int height, int k);

// Phase plot: origin at its lower left corner; momentum to the right, polarization upwards.
float phasePlotOriginX(const HudLayout& layout);
float phasePlotOriginY(int height);
float phaseDotAlpha(int i, int n);  // oldest dot 0, newest 1
