// The panel's 15 rows: labels, kinds, bindings and access, rebuilt for each new World; the World's
// switches fall back at every new iteration while "Draw:" keeps its value.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunningAppTest.h"
#include "app/BrindleApp.h"
#include "world/World.h"

namespace {

using Kind = kit::Params::Kind;

// What one panel row should look like. The address is compared for identity and never read
// through.
struct ExpectedRow {
    std::string label;
    Kind kind;
    const void* address;  // nullptr for a separator
    bool readOnly;
    std::vector<std::string> enumLabels;
};

// Builds the table from live addresses, so it holds for just the World passed in and has to be
// built again after a new iteration. Of the bound rows, "Draw:" alone points into the app.
std::vector<ExpectedRow> expectedRows(BrindleApp& app, World& w)
{
    // The position of a label is the number the panel stores for it, so order matters as well as
    // wording.
    const std::vector<std::string> centroid = {" - ", "Prey", "Group"};
    const std::vector<std::string> color = {" - ", "Risk", "Group", "State"};
    return {
        {"Draw:", Kind::Bool, &app.drawEnabled, false, {}},
        {"Draw interactions:", Kind::Bool, &w.drawInteractions, false, {}},
        {"Draw centroid:", Kind::Enum, &w.centroidMode, false, centroid},
        {"Color coding:", Kind::Enum, &w.colorCoding, false, color},
        {"", Kind::Separator, nullptr, false, {}},
        {"Prey energy:", Kind::Float, &w.avgPreyEnergy, true, {}},
        {"Prey NND:", Kind::Float, &w.avgPreyNND, true, {}},
        {"Prey density:", Kind::Float, &w.avgPreyDensity, true, {}},
        {"Prey collisions:", Kind::Int32, &w.preyCollisions, true, {}},
        {"Prey polarization:", Kind::Float, &w.preyPolarization, true, {}},
        {"Prey momentum:", Kind::Float, &w.preyMomentum, true, {}},
        {"Prey deaths:", Kind::Int32, &w.preyDeaths, true, {}},
        {"", Kind::Separator, nullptr, false, {}},
        {"Predator energy:", Kind::Float, &w.avgPredatorEnergy, true, {}},
        {"Predators enabled:", Kind::Bool, &w.predatorsEnabled, false, {}},
    };
}

// Compares the panel with a table built from the app's current World. The size check comes first
// because the loop indexes both lists. Being an ASSERT in a helper, it leaves this function but
// not the calling test.
void expectRows(BrindleApp& app)
{
    const std::vector<ExpectedRow> expected = expectedRows(app, *app.world);
    const std::vector<kit::Params::Row>& rows = app.paramsPanel->rows();
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Names the row in any failure below, counted from 1.
        SCOPED_TRACE("row " + std::to_string(i + 1) + " \"" + expected[i].label + "\"");
        EXPECT_EQ(rows[i].label, expected[i].label);
        EXPECT_EQ(rows[i].kind, expected[i].kind);
        EXPECT_EQ(rows[i].address, expected[i].address);
        EXPECT_EQ(rows[i].readOnly, expected[i].readOnly);
        EXPECT_EQ(rows[i].enumLabels, expected[i].enumLabels);
        EXPECT_EQ(rows[i].options, "");
    }
}

class ParamsRowsTest : public RunningAppTest {
protected:
    // The key press alone is not enough for these tests: the update after it is part of the step,
    // and the new World is looked at once both are done.
    void nextIteration()
    {
        app->keyDown(kit::KeyEvent{' ', 0, 0});
        app->update();
    }

};

TEST_F(ParamsRowsTest, FreshPanelListsTheFifteenRows)
{
    expectRows(*app);
}

TEST_F(ParamsRowsTest, EachNewWorldRebindsTheRows)
{
    nextIteration();
    // Shows that a new World has really come; without it the row check could pass against the
    // first one.
    ASSERT_EQ(app->world->iteration, 2);
    expectRows(*app);  // 15 rows again (cleared, not appended), pointing into the new world
    nextIteration();
    expectRows(*app);
}

TEST_F(ParamsRowsTest, WorldSwitchesFallBackAtANewIterationWhileDrawKeepsItsValue)
{
    // As the panel writes them: through the bound addresses.
    const std::vector<kit::Params::Row>& rows = app->paramsPanel->rows();
    *static_cast<bool*>(rows[0].address) = false;
    *static_cast<bool*>(rows[1].address) = true;
    *static_cast<int32_t*>(rows[2].address) = CENTROID_GROUP;
    *static_cast<int32_t*>(rows[3].address) = COLOR_STATE;
    *static_cast<bool*>(rows[14].address) = false;
    // Reading the fields directly shows that the writes through the row addresses reached this
    // World, so the fallbacks checked below are real changes.
    EXPECT_EQ(app->world->colorCoding, COLOR_STATE);
    EXPECT_FALSE(app->world->predatorsEnabled);

    // From here the World is reached through app again, since the addresses written to above
    // belonged to the previous one.
    nextIteration();
    EXPECT_FALSE(app->drawEnabled);
    EXPECT_FALSE(app->world->drawInteractions);
    EXPECT_EQ(app->world->centroidMode, CENTROID_NONE);
    EXPECT_EQ(app->world->colorCoding, COLOR_NONE);
    EXPECT_TRUE(app->world->predatorsEnabled);
    // Row 0 is fetched from the rebuilt panel, which shows that it is still bound to the kept
    // value.
    EXPECT_FALSE(*static_cast<bool*>(app->paramsPanel->rows()[0].address));
}

TEST_F(ParamsRowsTest, PredatorsEnabledOffDoesNotStopTheSchedule)
{
    app->world->predatorsEnabled = false;
    // Jumps close to the predator's arrival instead of running there; the single update that
    // follows must add it despite the switch.
    app->world->frame = 1799;
    app->update();
    EXPECT_EQ(app->world->predators.size(), 1u);
}

}  // namespace
