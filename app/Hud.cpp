// BrindleApp::draw: the world view, the head-up display in window pixels on the right, and the
// parameter panel over everything.

#include "app/BrindleApp.h"
#include "app/DisplayText.h"
#include "app/HudLayout.h"
#include "app/IterationLabels.h"
#include "app/StateShares.h"
#include "kit/App.h"
#include "kit/Batch.h"
#include "kit/Camera.h"
#include "kit/Draw.h"
#include "kit/TextBatch.h"
#include "kit/TextureFont.h"
#include "world/Constants.h"
#include "world/Predator.h"
#include "world/World.h"

#include <map>
#include <string>

namespace {

const kit::ColorA backgroundColor(220 / 255.0f, 221 / 255.0f, 220 / 255.0f, 1.0f);
const kit::ColorA textColor(0.4f, 0.4f, 0.4f, 1.0f);
const kit::ColorA accentColor(200 / 255.0f, 73 / 255.0f, 97 / 255.0f, 1.0f);
const kit::ColorA gridColor(0.65f, 0.65f, 0.65f, 1.0f);
const kit::ColorA black(0.0f, 0.0f, 0.0f, 1.0f);

const char* const stateLabels[4] = {"Transition  ", "Swarm  ", "Milling  ", "Polar state  "};

// Kept between frames; cleared by the display of every World's frame 1.
StateShares groupStateShares = {0, 0, 0, 0};

// The display's geometry and texts, refilled every frame; kept so that their arrays are not
// allocated anew.
kit::Batch rowGeometry;
kit::Batch phaseDots;
kit::TextBatch rowTexts;
kit::TextBatch plotTexts;

// Glyphs at half their font size, at unrounded positions.
kit::TextOptions hudTextOptions() {
    kit::TextOptions options;
    options.pixelSnap = false;
    options.scale = 0.5f;
    return options;
}

// Drawn width of a text at the display's scale.
float halfWidth(const kit::TextureFont& font, const std::string& text) {
    return 0.5f * font.measureString(text).x;
}

}  // namespace

void BrindleApp::draw() {
    if (state != APP_RUNNING) return;

    // World view: y grows downwards and the aquarium fills the left part of the window.
    const int W = getWindowWidth();
    const int H = getWindowHeight();
    const HudLayout layout = hudLayout(W, H);
    camera.setOrtho(layout.viewLeft, layout.viewRight, layout.viewHalfHeight, -layout.viewHalfHeight, 0.0f,
                    1000.0f);
    kit::setMatrices(camera);
    kit::setViewport(0, 0, W, H);
    kit::enableVerticalSync(false);
    kit::clear(backgroundColor, true);
    if (drawEnabled) world->draw();

    // The frame in which update has just built the next World shows the world view alone.
    if (world->frame < 1) return;

    kit::enableAlphaBlending();
    kit::pushMatrices();
    // Window pixels with y downwards; the world camera's model-view shifts nothing in x or y.
    kit::setProjection(kit::CameraOrtho(0.0f, static_cast<float>(W), static_cast<float>(H), 0.0f, 10.0f, -10.0f));
    const float x0 = layout.hudLeft;
    const kit::TextOptions options = hudTextOptions();
    DisplayStream out;
    rowTexts.clear();
    plotTexts.clear();

    // Title; its place is measured on one fixed title so that it never moves.
    std::map<int32_t, std::string> labels = makeIterationLabels();
    const std::string title = iterationTitle(labels, iteration);
    const float titleHeight = 0.5f * titleFont->measureString("10 dynamic").y;
    rowTexts.add(*titleFont, title, kit::Vec2f(x0 + 12, titleHeight + 24), textColor, options);

    // A label and its value on one baseline, the value right after the label.
    auto row = [&](const std::string& label, const std::string& value, const kit::Vec2f& at,
                   const kit::ColorA& valueColor) {
        const float w = halfWidth(*labelFont, label);
        rowTexts.add(*labelFont, label, at, textColor, options);
        rowTexts.add(*valueFont, value, kit::Vec2f(at.x + w, at.y), valueColor, options);
    };

    row("Iteration  ", out.integer(iteration) + "/" + out.integer(noOfIterations),
        kit::Vec2f(x0 + 12, titleHeight + 58), textColor);
    row("Frame  ", out.integer(world->frame) + "/" + out.integer(noOfEvaluationSteps),
        kit::Vec2f(x0 + 12, titleHeight + 78), textColor);
    if (world->frame >= evaluationPredatorIntroduction && !world->predators.empty() &&
        !world->predators.front()->inactive) {
        row("Predator  ", strategyDescription(world->predators.front()->strategy),
            kit::Vec2f(x0 + 12, titleHeight + 98), textColor);
    }

    // The display goes into four batches of few draw calls: the row texts, the row geometry,
    // the phase plot's texts and its dots, drawn in that order. Texts and geometry never share a
    // pixel: the plots, dots and bars lie within x0 + 10 to x0 + 114, the row texts from x0 + 118
    // on, and the title and information rows come first in any case. Nor do the glyphs of two
    // strings overlap, so the texts may be drawn font by font. Among the geometry, and for the
    // texts of the phase plot, the order stays the one in which later elements cover earlier
    // ones.
    rowGeometry.clear();
    phaseDots.clear();

    // Measure rows with their sparklines over the shown history, oldest first.
    const int32_t frame = world->frame;
    const int n = historyCount(frame);
    const float* newest = world->measureHistory[(frame - 1) % measureHistoryLength];
    rowGeometry.lineWidth(2);
    for (int k = 0; k < 5; ++k) {
        const MeasureRow& m = measureRows[k];
        row(m.label, out.number(measureRowValue(k, newest, world->prey.size())),
            kit::Vec2f(x0 + 118, measureBaseline(H, k)), accentColor);
        rowGeometry.beginLineStrip(textColor);
        kit::Vec2f last;
        for (int i = 0; i < n; ++i) {
            const float v = world->measureHistory[shownHistoryRow(frame, i)][m.column];
            last = kit::Vec2f(x0 + 12 + static_cast<float>(i), sparklineY(H, k, v));
            rowGeometry.stripPoint(last);
        }
        rowGeometry.solidCircle(last, 2.0f, accentColor);
    }

    // State rows: mean share of the groups in each state since the World's first step.
    accumulateStateShares(groupStateShares, frame, world->groupRecords);
    for (int s = 0; s < 4; ++s) {
        const int k = 5 + s;
        const float p = stateSharePercent(groupStateShares[s], frame);
        row(stateLabels[s], out.stateShare(p), kit::Vec2f(x0 + 118, measureBaseline(H, k)), accentColor);
        rowGeometry.solidRect(kit::Rectf(x0 + 12, barTop(H, k), x0 + 12 + p, barBottom(H, k)), textColor);
    }

    // Phase plot: momentum to the right, polarization upwards.
    const kit::Vec2f o(phasePlotOriginX(layout), phasePlotOriginY(H));
    auto at = [&o](float dx, float dy) { return kit::Vec2f(o.x + dx, o.y + dy); };
    rowGeometry.lineWidth(1);
    rowGeometry.line(at(0, 0), at(0, -100), black);
    rowGeometry.line(at(100, 0), at(100, -100), black);
    rowGeometry.line(at(0, 0), at(100, 0), black);
    rowGeometry.line(at(0, -100), at(100, -100), black);
    rowGeometry.lineWidth(0.5f);
    rowGeometry.line(at(35, 0), at(35, -35), gridColor);
    rowGeometry.line(at(35, -65), at(35, -100), gridColor);
    rowGeometry.line(at(65, 0), at(65, -35), gridColor);
    rowGeometry.line(at(0, -65), at(35, -65), gridColor);
    rowGeometry.line(at(0, -35), at(35, -35), gridColor);
    rowGeometry.line(at(65, -35), at(100, -35), gridColor);
    rowTexts.draw();
    rowGeometry.draw();
    kit::lineWidth(1);
    plotTexts.add(*labelFont, "S", at(2, -2), textColor, options);
    plotTexts.add(*labelFont, "P", at(2, -98 + 0.5f * labelFont->measureString("P").y), textColor, options);
    plotTexts.add(*labelFont, "M", at(97 - halfWidth(*labelFont, "M"), -2), textColor, options);
    plotTexts.add(*labelFont, "Global polarization vs momentum", kit::Vec2f(x0 + 118, static_cast<float>(H - 36)),
                  textColor, options);
    plotTexts.draw();
    for (int i = 0; i < n; ++i) {
        const float* h = world->measureHistory[shownHistoryRow(frame, i)];
        phaseDots.solidCircle(at(100 * h[HISTORY_MOMENTUM], -100 * h[HISTORY_POLARIZATION]), 2.0f,
                              kit::ColorA(accentColor.r, accentColor.g, accentColor.b, phaseDotAlpha(i, n)));
    }
    phaseDots.draw();
    kit::color(textColor);

    kit::popMatrices();
    kit::disableAlphaBlending();

    if (showParams) paramsPanel->draw();
}
