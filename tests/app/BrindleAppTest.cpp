// The application driven without a window: settings, start-up, the schedule of a whole iteration,
// the end of the run, the keys and the coupling of drawing and pacing.

#include <cfloat>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunningAppTest.h"
#include "app/BrindleApp.h"
#include "kit/Assets.h"
#include "world/Predator.h"
#include "world/Random.h"
#include "world/World.h"

namespace {

kit::KeyEvent key(char c)
{
    kit::KeyEvent event;
    event.character = c;
    return event;
}

class AppTest : public RunningAppTest {
protected:

    // Updates until the world's frame counter reads `frame` (the schedule sees every frame).
    void updateUntil(int32_t frame)
    {
        while (app->world->frame < frame)
            app->update();
    }

};

TEST(AppSettings, WindowTitleSizeAndFrameRate)
{
    // drawEnabled is always true when the kit asks; false would start the loop unpaced.
    const struct {
        bool drawEnabled;
        float frameRate;
    } cases[] = {{true, 60.0f}, {false, FLT_MAX}};
    for (const auto& c : cases) {
        BrindleApp app;
        app.drawEnabled = c.drawEnabled;
        kit::Settings settings;
        app.prepareSettings(settings);
        EXPECT_EQ(settings.title, "Artificial Shoal Study");
        EXPECT_EQ(settings.windowWidth, 1280);
        EXPECT_EQ(settings.windowHeight, 720);
        EXPECT_EQ(settings.frameRate, c.frameRate) << "drawEnabled " << c.drawEnabled;
    }
}

TEST(AppLifecycle, UpdateBeforeSetupAndAfterShutdownDoesNothing)
{
    BrindleApp app;
    EXPECT_EQ(app.state, APP_CREATED);
    app.update();  // no world yet: must return at once
    EXPECT_EQ(app.world, nullptr);
    EXPECT_EQ(app.iteration, 1);
}

TEST_F(AppTest, SetupBuildsTheFirstWorldAndStartsRunning)
{
    EXPECT_EQ(app->state, APP_RUNNING);
    ASSERT_NE(app->world, nullptr);
    EXPECT_EQ(app->world->iteration, 1);
    EXPECT_EQ(app->world->repetition, 0);
    EXPECT_EQ(app->world->frame, 0);
    EXPECT_EQ(app->world->prey.size(), 100u);
    EXPECT_EQ(app->world->colorCoding, COLOR_NONE);
    for (const kit::TextureFontRef* font : {&app->titleFont, &app->labelFont, &app->italicFont, &app->valueFont})
        EXPECT_NE(*font, nullptr);
    EXPECT_EQ(app->titleFont->fontSize(), 150.37595f);
    EXPECT_EQ(app->valueFont->fontSize(), 30.075188f);
    EXPECT_EQ(app->labelFont->fontSize(), 30.075188f);
    EXPECT_EQ(app->italicFont->fontSize(), 30.075188f);
    EXPECT_FALSE(app->isFullScreen());
    EXPECT_FALSE(app->showParams);
    EXPECT_TRUE(app->drawEnabled);
    EXPECT_EQ(app->iteration, 1);
    EXPECT_EQ(app->repetition, 1);
    EXPECT_EQ(app->predatorIndex, 0);
    ASSERT_EQ(kit::assetDirectories().size(), 1u);
    EXPECT_EQ(kit::assetDirectories()[0], "../");
    ASSERT_NE(app->paramsPanel, nullptr);
    EXPECT_EQ(app->paramsPanel->name(), "Brindle");
    EXPECT_EQ(app->paramsPanel->width(), 250);
    EXPECT_EQ(app->paramsPanel->height(), 300);
    EXPECT_EQ(app->paramsPanel->color(), kit::ColorA(0.3f, 0.3f, 0.3f, 0.4f));
}

TEST_F(AppTest, SetupSeedsTheRandomNumbersFromTheClock)
{
    // Every engine created since setup has added 11 to the seed it stored.
    const int32_t now = static_cast<int32_t>(static_cast<uint32_t>(std::time(nullptr)));
    const int32_t seed = randomSeed.load();
    EXPECT_GE(seed, now - 5 - 11 * 1024);
    EXPECT_LE(seed, now + 11 * 1024);
}

TEST_F(AppTest, WholeIterationFollowsThePredatorSchedule)
{
    struct Event {
        int32_t frame;
        std::string what;  // "in <strategy>" or "out"
        int32_t predatorIndexAfter;
        bool operator==(const Event& o) const
        {
            return frame == o.frame && what == o.what && predatorIndexAfter == o.predatorIndexAfter;
        }
    };
    const std::vector<Event> expected = {
        {1800, "in 2", 0}, {2400, "out", 1}, {2700, "in 1", 1}, {3300, "out", 2},
        {3600, "in 3", 2}, {4200, "out", 3}, {4500, "in 4", 3}, {5100, "out", 4},
    };

    std::vector<Event> events;
    size_t present = 0;
    while (app->world->frame < noOfEvaluationSteps) {
        app->update();
        const World& w = *app->world;
        ASSERT_LE(w.predators.size(), 1u) << "frame " << w.frame;
        if (w.predators.size() > present) {
            const Predator& p = *w.predators.back();
            // Brought in after the step: active, with its whole hunt still to come.
            EXPECT_FALSE(p.inactive) << "frame " << w.frame;
            EXPECT_EQ(p.huntTimer, 600.0f) << "frame " << w.frame;
            events.push_back({w.frame, "in " + std::to_string(p.strategy), app->predatorIndex});
        } else if (w.predators.size() < present) {
            events.push_back({w.frame, "out", app->predatorIndex});
        }
        present = w.predators.size();
    }
    ASSERT_EQ(events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events[i], expected[i]) << "event " << i << ": frame " << events[i].frame << " "
                                          << events[i].what << " index " << events[i].predatorIndexAfter;
    }

    // Frame 5400 still belongs to iteration 1; the update that reaches 5401 builds the next world.
    EXPECT_EQ(app->world->frame, 5400);
    EXPECT_EQ(app->world->iteration, 1);
    app->update();
    EXPECT_EQ(app->iteration, 2);
    EXPECT_EQ(app->repetition, 1);
    EXPECT_EQ(app->predatorIndex, 0);
    EXPECT_EQ(app->world->iteration, 2);
    EXPECT_EQ(app->world->repetition, 1);
    EXPECT_EQ(app->world->frame, 0);
    EXPECT_TRUE(app->world->predators.empty());
    EXPECT_FALSE(app->isQuitRequested());
}

TEST_F(AppTest, ScheduleCountsStepsNotTimeWithDrawingOff)
{
    app->keyDown(key('x'));
    updateUntil(1800);
    ASSERT_EQ(app->world->predators.size(), 1u);
    EXPECT_EQ(app->world->predators[0]->strategy, TARGET_NEAREST);
}

TEST_F(AppTest, SpaceMidIterationEndsItAtTheNextUpdate)
{
    // The schedule compares frames only, so jump to the step before predator 0 comes in.
    app->world->frame = 1799;
    app->update();
    ASSERT_EQ(app->world->frame, 1800);
    ASSERT_EQ(app->world->predators.size(), 1u);
    updateUntil(2000);

    app->keyDown(key(' '));
    EXPECT_EQ(app->world->frame, noOfEvaluationSteps);
    EXPECT_EQ(app->iteration, 1);  // nothing happens before the next update
    app->update();
    // The old world went with its predator; the new one starts the schedule from the first.
    EXPECT_EQ(app->iteration, 2);
    EXPECT_EQ(app->world->iteration, 2);
    EXPECT_EQ(app->world->frame, 0);
    EXPECT_TRUE(app->world->predators.empty());
    EXPECT_EQ(app->predatorIndex, 0);
    updateUntil(1800);
    ASSERT_EQ(app->world->predators.size(), 1u);
    EXPECT_EQ(app->world->predators[0]->strategy, TARGET_NEAREST);
}

TEST_F(AppTest, RepetitionArgumentIsZeroForTheFirstWorldOnly)
{
    std::vector<int32_t> repetitions = {app->world->repetition};
    std::vector<int32_t> iterations = {app->world->iteration};
    for (int i = 0; i < 3; ++i) {
        app->keyDown(key(' '));
        app->update();
        repetitions.push_back(app->world->repetition);
        iterations.push_back(app->world->iteration);
        EXPECT_EQ(app->repetition, 1);
    }
    EXPECT_EQ(repetitions, (std::vector<int32_t>{0, 1, 1, 1}));
    EXPECT_EQ(iterations, (std::vector<int32_t>{1, 2, 3, 4}));  // no iteration is repeated
}

TEST_F(AppTest, EndOfIterationTwentyQuitsAndKeepsTheLastWorld)
{
    app->iteration = 19;
    app->keyDown(key(' '));
    app->update();
    ASSERT_EQ(app->iteration, 20);
    ASSERT_EQ(app->world->iteration, 20);
    EXPECT_FALSE(app->isQuitRequested());

    World* last = app->world;
    app->keyDown(key(' '));
    app->update();
    EXPECT_TRUE(app->isQuitRequested());
    EXPECT_EQ(app->iteration, 21);
    EXPECT_EQ(app->predatorIndex, 0);
    EXPECT_EQ(app->world, last);  // this frame's draw still shows it
    EXPECT_EQ(app->world->iteration, 20);
    EXPECT_EQ(app->world->frame, noOfEvaluationSteps + 1);

    app->shutdown();
    EXPECT_EQ(app->state, APP_SHUT_DOWN);
    EXPECT_EQ(app->world, nullptr);
    app->update();  // after shutdown: nothing, no world is touched
    EXPECT_EQ(app->iteration, 21);
}

// Everything a key can change, to compare before and after.
struct KeyState {
    bool drawEnabled, showParams, frameRateEnabled;
    float frameRate;
    int32_t frame, iteration;
    bool operator==(const KeyState& o) const
    {
        return drawEnabled == o.drawEnabled && showParams == o.showParams &&
               frameRateEnabled == o.frameRateEnabled && frameRate == o.frameRate &&
               frame == o.frame && iteration == o.iteration;
    }
};

KeyState keyState(const BrindleApp& app)
{
    return {app.drawEnabled, app.showParams, app.isFrameRateEnabled(), app.getFrameRate(),
            app.world->frame, app.iteration};
}

TEST_F(AppTest, KeysXUAndSpace)
{
    const KeyState start = keyState(*app);
    EXPECT_EQ(start, (KeyState{true, false, true, 60.0f, 0, 1}));

    app->keyDown(key('x'));
    EXPECT_EQ(keyState(*app), (KeyState{false, false, false, FLT_MAX, 0, 1}));
    app->keyDown(key('x'));
    EXPECT_EQ(keyState(*app), (KeyState{true, false, true, 60.0f, 0, 1}));

    app->keyDown(key('u'));
    EXPECT_EQ(keyState(*app), (KeyState{true, true, true, 60.0f, 0, 1}));
    app->keyDown(key('u'));
    EXPECT_EQ(keyState(*app), start);

    app->keyDown(key(' '));
    EXPECT_EQ(keyState(*app), (KeyState{true, false, true, 60.0f, noOfEvaluationSteps, 1}));
}

TEST_F(AppTest, OtherKeysDoNothing)
{
    const KeyState before = keyState(*app);
    for (char c : {'X', 'U', 'a', '\t', '\r', '\0', 'q', '1'}) {
        app->keyDown(key(c));
        EXPECT_EQ(keyState(*app), before) << "key code " << int(c);
    }
}

TEST_F(AppTest, DrawRowOffRemovesPacingAndOnLeavesItOff)
{
    // "Draw:" switched through its binding, as the panel does.
    app->drawEnabled = false;
    EXPECT_TRUE(app->isFrameRateEnabled());  // only the next update removes the limit
    app->update();
    EXPECT_FALSE(app->isFrameRateEnabled());

    app->drawEnabled = true;
    app->update();
    EXPECT_FALSE(app->isFrameRateEnabled());  // drawing back, frames still unpaced

    // 'x' goes by the limit: it is off, so drawing on (already) and 60 again.
    app->keyDown(key('x'));
    EXPECT_TRUE(app->drawEnabled);
    EXPECT_TRUE(app->isFrameRateEnabled());
    EXPECT_EQ(app->getFrameRate(), 60.0f);
}

TEST(AppStartup, MissingFontStopsSetupBeforeAnyWorld)
{
    const std::string missing = AppLayout::missingRepositoryFont();
    if (!missing.empty())
        GTEST_SKIP() << missing << " is missing: run scripts/fetch-fonts";
    // The italic face is never drawn with, but the program does not start without it.
    AppLayout layout("SourceSansPro-It.otf");
    BrindleApp app;
    try {
        app.setup();
        FAIL() << "setup went on without ./font/SourceSansPro-It.otf";
    } catch (const kit::AssetLoadError& e) {
        EXPECT_EQ(e.path, "./font/SourceSansPro-It.otf");
        EXPECT_NE(std::string(e.what()).find("./font/SourceSansPro-It.otf"), std::string::npos) << e.what();
        // The folder searched is named absolutely, with the hint on where font/ and kb/ belong.
        ASSERT_FALSE(e.searched.empty());
        EXPECT_EQ(e.searched.front().front(), '/') << e.what();
        EXPECT_NE(std::string(e.what()).find("\"" + e.searched.front() + "\""), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("\nThe program looks for font/ and kb/ one level above its working directory"),
                  std::string::npos) << e.what();
    }
    EXPECT_EQ(app.state, APP_CREATED);
    EXPECT_EQ(app.world, nullptr);
    app.update();  // the state stops the frame hooks
    EXPECT_EQ(app.world, nullptr);
}

}  // namespace
