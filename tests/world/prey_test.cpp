/*
 * Checks how a prey senses its surroundings, scores its risk and moves, by placing animats at
 * chosen points and reading back what update and move leave in them. A fixture supplies a world
 * emptied of the prey it was built with; a test adds its own, calls update and, where movement
 * matters, move. What a prey fed to its controller is recovered from the activation of a probe
 * term, so expected inputs are small fractions: distances as a share of 200 and angles as a share
 * of pi, positive to the left. Case tables rebuild the world for each row, so nothing carries over
 * from one row to the next.
 */
#include <cfloat>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KbLayout.h"
#include "fuzzy/Variable.h"
#include "world/Predator.h"
#include "world/Prey.h"
#include "world/World.h"

namespace {

constexpr float pi = 3.14159265358979323846f;

// The crisp value last fed to a probe variable (its one term's degree is (x + 3) / 4);
// NaN when nothing was fed, or noInput.
float fed(const Variable* variable)
{
    // The variable must be non-null and have a term named "probe". Tests of a variable that may be
    // absent compare the pointer itself instead.
    const float degree = variable->terms.at("probe").activation;
    // Inverts degree = (x + 3) / 4: a degree of 0.875 reads back as 0.5, and 0.75 as 0. Inputs
    // between -1 and 1 give degrees from 0.5 to 1, so they cannot be confused with the degree 0
    // that stands for no input.
    return degree == 0.0f ? NAN : 4.0f * degree - 3.0f;
}

// A world whose prey and predators the test places itself. The world is built in a
// temporary kb layout and its 100 prey are replaced.
class PreyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The layout has to exist before the world, because the World constructor looks for its
        // prey files while it runs.
        layout = std::make_unique<KbLayout>();
        // One file is enough: prey whose own file is missing are given one that exists, here
        // e_1.kb of iteration 1.
        layout->addPrey("probe.kb", 1, 1, 1);
        world = std::make_unique<World>(1, 0);
        // The list holds raw pointers, so clearing it without these deletes would leak the prey.
        for (Prey* p : world->prey)
            delete p;
        world->prey.clear();
    }

    void TearDown() override
    {
        // Reverse of the order in SetUp, so that no world outlives the layout it was built in.
        world.reset();
        layout.reset();
    }

    Prey* addPrey(Vec2 position, Vec2 heading, const std::string& kb = "probe.kb")
    {
        // Ids follow the order of adding and start at 1, which the test of the printed message
        // relies on. The random position and heading drawn by the constructor are overwritten
        // below, so they cannot influence a test.
        Prey* p = new Prey(static_cast<int32_t>(world->prey.size()) + 1, KbLayout::fixture(kb));
        p->position = position;
        p->heading = heading;
        world->prey.push_back(p);
        return p;
    }

    Predator* addPredator(Vec2 position, int strategy, Vec2 heading = Vec2(0.0f, 1.0f))
    {
        Predator* predator = new Predator(KbLayout::fixture("kb/predator.kb"), strategy, false, -1.0f);
        // A predator is inactive after construction and prey ignore inactive ones, so it is
        // switched on by hand.
        predator->inactive = false;
        predator->position = position;
        predator->heading = heading;
        world->predators.push_back(predator);
        return predator;
    }

    // A new empty world, for each row of a case table.
    void fresh()
    {
        // Pointers taken from the old world must not be used after this call; each case adds its
        // animats again.
        TearDown();
        SetUp();
    }

    // Updates in list order without moving anything in between, so each prey senses the others
    // where the test put them.
    void updateAll(bool collisionsOn = false)
    {
        for (Prey* p : world->prey)
            p->update(*world, collisionsOn);
    }

    std::unique_ptr<KbLayout> layout;
    std::unique_ptr<World> world;
};

TEST_F(PreyTest, NeighboursLieStrictlyWithinTheSensingRadius)
{
    struct Case { float x; int count; };
    const std::vector<Case> cases = {
        {200.0f, 0},     // squared distance exactly 40000
        {199.999f, 1},
        {20.0f, 1},
    };
    for (const Case& c : cases) {
        fresh();
        Prey* self = addPrey(Vec2(0, 0), Vec2(0, 1));
        Prey* other = addPrey(Vec2(c.x, 0), Vec2(1, 0));
        self->update(*world, false);
        EXPECT_EQ(self->neighbourCount, c.count) << c.x;
        // nnd is not limited to the sensing radius: at x = 200 the prey counts no neighbour, yet
        // its nnd is 200.
        EXPECT_FLOAT_EQ(self->nnd, c.x);
        if (c.count == 1) {
            ASSERT_EQ(self->neighbours.size(), 1u);
            EXPECT_EQ(self->neighbours[0], other);
            EXPECT_EQ(self->neighbourOffsets[0], Vec2(c.x, 0));
            EXPECT_EQ(self->chosenNeighbour, 0);
            // Peripherality combines the neighbour offsets as vectors, so a single neighbour
            // yields its own distance.
            EXPECT_FLOAT_EQ(self->peripherality, c.x);
            // The distance is fed as a share of the radius: x = 20 gives 20 / 200 = 0.1.
            EXPECT_NEAR(fed(self->preyD), c.x / 200.0f, 1e-5f);
            EXPECT_NEAR(fed(self->preyP), -0.5f, 1e-5f);  // to the right of a prey heading up
            EXPECT_NEAR(fed(self->preyH), -0.5f, 1e-5f);  // its heading points right as well
        } else {
            // Without a neighbour the "none" values remain: index -1, peripherality FLT_MAX, and
            // noInput for the controller, which reads back as NaN.
            EXPECT_TRUE(self->neighbours.empty());
            EXPECT_EQ(self->chosenNeighbour, -1);
            EXPECT_EQ(self->peripherality, FLT_MAX);
            EXPECT_TRUE(std::isnan(fed(self->preyD)));
        }
    }
}

TEST_F(PreyTest, APreyAloneSensesNoPreyAndEndsWithTheRootOfFltMax)
{
    Prey* self = addPrey(Vec2(0, 0), Vec2(0, 1));
    self->update(*world, false);
    EXPECT_EQ(self->neighbourCount, 0);
    EXPECT_EQ(self->peripherality, FLT_MAX);
    EXPECT_EQ(self->chosenNeighbour, -1);
    EXPECT_TRUE(std::isnan(fed(self->preyD)));
    EXPECT_TRUE(std::isnan(fed(self->preyP)));
    EXPECT_TRUE(std::isnan(fed(self->preyH)));
    // With no other prey the smallest squared distance is still FLT_MAX when its root is taken.
    // The result, about 1.84e19, therefore differs from the plain FLT_MAX of a prey that has not
    // been updated.
    EXPECT_EQ(self->nnd, std::sqrt(FLT_MAX));
    EXPECT_FLOAT_EQ(self->nnd, 1.8446743e19f);
}

TEST_F(PreyTest, OppositeNeighboursAtEqualDistanceMakeACentralPrey)
{
    Prey* self = addPrey(Vec2(0, 0), Vec2(0, 1));
    addPrey(Vec2(-50, 0), Vec2(0, 1));
    addPrey(Vec2(50, 0), Vec2(0, 1));
    addPrey(Vec2(0, 300), Vec2(0, 1));  // out of range, but still the nnd candidate set
    self->update(*world, false);
    EXPECT_EQ(self->neighbourCount, 2);
    // The offsets (-50, 0) and (50, 0) cancel exactly. The prey at 300 must not enter the sum, or
    // the result would no longer be 0.
    EXPECT_EQ(self->peripherality, 0.0f);
    EXPECT_FLOAT_EQ(self->nnd, 50.0f);
}

// A neighbour's weight is the squared radius minus its squared distance: 40000 - 10000 = 30000
// against 40000 - 30000 = 10000.
TEST_F(PreyTest, RouletteFavoursTheNearerNeighbourByItsWeight)
{
    // Squared distances 10000 and 30000: weights 30000 and 10000, the first chosen 3 times in 4.
    Prey* self = addPrey(Vec2(0, 0), Vec2(0, 1));
    addPrey(Vec2(100, 0), Vec2(0, 1));
    addPrey(Vec2(0, std::sqrt(30000.0f)), Vec2(0, 1));
    const int rounds = 8000;
    int first = 0;
    for (int i = 0; i < rounds; ++i) {
        // update leaves positions alone, so the scene stays the same from round to round and just
        // the random choice varies.
        self->update(*world, false);
        ASSERT_GE(self->chosenNeighbour, 0);
        ASSERT_LE(self->chosenNeighbour, 1);
        first += self->chosenNeighbour == 0;
    }
    // The standard deviation of the share is sqrt(0.75 * 0.25 / 8000), about 0.0048, so the
    // tolerance of 0.03 is some six deviations wide.
    EXPECT_NEAR(static_cast<double>(first) / rounds, 0.75, 0.03);
}

// The strategy of the nearest active predator decides how risk is scored. TARGET_NEAREST gives 1 -
// distance / 1000, cut off at 0, so 500 gives 0.5. TARGET_PERIPHERAL gives the peripherality,
// TARGET_CENTRAL its negative, and TARGET_HDAA the neighbour count. TARGET_DISPERSE scores like
// peripheral when it has a target and is in dispersePhase, and like central otherwise.
TEST_F(PreyTest, RiskAndPredatorInputsFollowTheNearestActivePredator)
{
    struct Case {
        const char* name;
        int strategy;
        // The distances used all exceed 200, which shows that a predator too far away to be sensed
        // still sets the risk.
        float distance;   // predator straight above the prey
        bool target;
        bool dispersePhase;
        float risk;       // expected; peripherality of the prey is 30
    };
    // Differs from the scores expected in the other rows, so a kept risk cannot be mistaken for a
    // computed one.
    const float keep = 0.3f;  // the risk left from the last step
    const std::vector<Case> cases = {
        {"nearest at 500", TARGET_NEAREST, 500.0f, false, false, 0.5f},
        {"nearest at 1000", TARGET_NEAREST, 1000.0f, false, false, 0.0f},
        {"nearest at 1500", TARGET_NEAREST, 1500.0f, false, false, 0.0f},
        {"peripheral", TARGET_PERIPHERAL, 300.0f, false, false, 30.0f},
        {"central", TARGET_CENTRAL, 300.0f, false, false, -30.0f},
        {"sweep: neighbour count", TARGET_HDAA, 300.0f, false, false, 1.0f},
        {"disperse charging", TARGET_DISPERSE, 300.0f, true, true, 30.0f},
        {"disperse without target", TARGET_DISPERSE, 300.0f, false, true, -30.0f},
        {"disperse hunting", TARGET_DISPERSE, 300.0f, true, false, -30.0f},
        {"random keeps the risk", TARGET_RANDOM, 300.0f, false, false, keep},
        {"tfs keeps the risk", TARGET_TFS, 300.0f, false, false, keep},
    };
    for (const Case& c : cases) {
        fresh();
        Prey* self = addPrey(Vec2(0, 0), Vec2(0, 1));
        // This one neighbour, 30 away, produces both the peripherality of 30 and the neighbour
        // count of 1, and serves as the target in the disperse rows.
        Prey* other = addPrey(Vec2(30, 0), Vec2(0, 1));
        self->risk = keep;
        Predator* predator = addPredator(Vec2(0, c.distance), c.strategy);
        predator->target = c.target ? other : nullptr;
        predator->dispersePhase = c.dispersePhase;
        self->update(*world, false);
        EXPECT_FLOAT_EQ(self->risk, c.risk) << c.name;
        // Beyond 200 the predator is not sensed.
        EXPECT_TRUE(std::isnan(fed(self->predD))) << c.name;
    }
}

TEST_F(PreyTest, PredatorWithinTheSensingRadiusIsSensed)
{
    Prey* self = addPrey(Vec2(0, 0), Vec2(0, 1));
    addPredator(Vec2(-100, 0), TARGET_NEAREST, Vec2(1, 0));
    self->update(*world, false);
    // The predator is 100 away: 100 / 200 = 0.5. A quarter turn to the left is 90 / 180 = 0.5 in
    // the next input, and the risk is 1 - 100 / 1000 = 0.9.
    EXPECT_NEAR(fed(self->predD), 0.5f, 1e-5f);
    EXPECT_NEAR(fed(self->predP), 0.5f, 1e-5f);    // to the left
    EXPECT_NEAR(fed(self->predH), -0.5f, 1e-5f);   // heading to the right
    EXPECT_FLOAT_EQ(self->risk, 0.9f);
}

TEST_F(PreyTest, InactivePredatorsAreIgnoredAndTheFirstOfEqualsWins)
{
    Prey* self = addPrey(Vec2(0, 0), Vec2(0, 1));
    // A non-zero start shows that update resets the risk to 0 when no predator is active, rather
    // than keeping it as it does for the random strategy.
    self->risk = 0.7f;
    Predator* hidden = addPredator(Vec2(0, 10), TARGET_NEAREST);
    hidden->inactive = true;
    self->update(*world, false);
    EXPECT_EQ(self->risk, 0.0f);
    EXPECT_TRUE(std::isnan(fed(self->predD)));

    // Both predators are 500 away, so list order decides. Had the second one won, the risk would
    // be 1 - 500 / 1000 = 0.5.
    addPredator(Vec2(0, 500), TARGET_CENTRAL);
    addPredator(Vec2(0, -500), TARGET_NEAREST);
    self->update(*world, false);
    EXPECT_EQ(self->risk, FLT_MAX * -1.0f);  // central, and the prey has no neighbour
}

TEST_F(PreyTest, NearestWallGivesDistanceNormalAndTangent)
{
    // The walls lie 700 from the origin on each side. At x = 650 the nearest is 50 away, so aqD is
    // 50 / 200 = 0.25. aqP is the angle from the heading to the wall normal and aqH the angle to
    // the wall's tangent, which is 0 for a prey swimming along the wall.
    struct Case {
        Vec2 position;
        Vec2 heading;
        float aqD;      // NaN: not sensed
        float aqP;
        float aqH;
        float energyChange;
    };
    const float none = NAN;
    // A wall exactly 200 away is still sensed, unlike a neighbour at that distance. On the line
    // itself the offset to the wall has no length and so no direction: aqP gets no input, while
    // distance and tangent are still fed.
    const std::vector<Case> cases = {
        {Vec2(650, 0), Vec2(0, 1), 0.25f, -0.5f, 0.0f, 0.0f},
        {Vec2(500, 0), Vec2(0, 1), 1.0f, -0.5f, 0.0f, 0.0f},         // exactly 200 away
        {Vec2(499, 0), Vec2(0, 1), none, none, none, 0.0f},
        {Vec2(690, 690), Vec2(1, 0), 0.05f, 0.5f, 0.0f, 0.0f},       // corner: the top wall
        {Vec2(0, -650), Vec2(1, 0), 0.25f, -0.5f, 0.0f, 0.0f},       // bottom wall to the right
        {Vec2(710, 0), Vec2(0, 1), 0.05f, -0.5f, 0.0f, -10.0f},      // outside: normal points away
        {Vec2(700, 0), Vec2(0, 1), 0.0f, none, 0.0f, -10.0f},        // on the wall line
        {Vec2(0, 0), Vec2(0, 1), none, none, none, 0.0f},
    };
    for (const Case& c : cases) {
        fresh();
        Prey* self = addPrey(c.position, c.heading);
        const float energy = self->energy;
        self->update(*world, false);
        const std::string where = std::to_string(c.position.x) + "," + std::to_string(c.position.y);
        const float aqD = fed(self->aqD);
        // A crisp 0 reads back as degree 0.75; NaN as degree 0.
        if (std::isnan(c.aqD)) EXPECT_TRUE(std::isnan(aqD)) << where;
        else EXPECT_NEAR(aqD, c.aqD, 1e-5f) << where;
        if (std::isnan(c.aqP)) EXPECT_TRUE(std::isnan(fed(self->aqP))) << where;
        else EXPECT_NEAR(fed(self->aqP), c.aqP, 1e-5f) << where;
        if (std::isnan(c.aqH)) EXPECT_TRUE(std::isnan(fed(self->aqH))) << where;
        else EXPECT_NEAR(fed(self->aqH), c.aqH, 1e-5f) << where;
        // The penalty of 10 applies from the wall line outwards, at 700 as well as 710. move is
        // not called, so its energy gain does not blur the difference.
        EXPECT_EQ(self->energy - energy, c.energyChange) << where;
    }
}

TEST_F(PreyTest, TheWallTangentInputIsOptional)
{
    Prey* with = addPrey(Vec2(650, 0), Vec2(0.6f, 0.8f));
    // The left wall is 50 away and the top wall 300, so the left one is used, and it lies to the
    // left of a prey heading up.
    Prey* without = addPrey(Vec2(-650, 400), Vec2(0, 1), "probe_no_aqh.kb");
    ASSERT_NE(with->aqH, nullptr);
    EXPECT_EQ(without->aqH, nullptr);
    updateAll();
    EXPECT_NEAR(fed(with->aqH), std::atan2(0.6f, 0.8f) / pi, 1e-5f);  // tangent (0, 1) is to the left
    EXPECT_NEAR(fed(without->aqP), 0.5f, 1e-5f);
    EXPECT_NEAR(fed(without->aqD), 0.25f, 1e-5f);
}

TEST_F(PreyTest, CollisionsAreCountedOnlyWhenSwitchedOn)
{
    Prey* self = addPrey(Vec2(0, 0), Vec2(0, 1));
    addPrey(Vec2(3, 0), Vec2(0, 1));
    addPrey(Vec2(0, 4), Vec2(0, 1));  // exactly 4 away: no collision
    // A new world has collisionsOff set, so this passes false.
    self->update(*world, !world->collisionsOff);
    EXPECT_EQ(self->collisions, 0);
    EXPECT_EQ(self->energy, startingPreyEnergy);
    self->update(*world, true);
    // The distance must be below 4: the prey 3 away counts and costs 10 energy, the one at 4 does
    // not.
    EXPECT_EQ(self->collisions, 1);
    EXPECT_EQ(self->energy, startingPreyEnergy - 10.0f);
}

// Signed angle from one vector to the other. The vectors need not have length 1, since both
// arguments of atan2 scale alike.
float headingAngleDegrees(const Vec2& from, const Vec2& to)
{
    return std::atan2(cross(from, to), dot(from, to)) * 180.0f / pi;
}

TEST_F(PreyTest, SteeringTurnsTheHeadingUpToTheAccelerationCap)
{
    // Hc is a share of 90 degrees, and the change of velocity it asks for is capped at 0.5. For Hc
    // 1, going from (0, 4) to (-4, 0) needs (-4, -4), which is cut to (-0.354, -0.354). The
    // velocity becomes (-0.354, 3.646), a turn of 5.538 degrees. A turn of 4.5 degrees needs a
    // change of about 0.31 and passes uncut.
    struct Case { float hcMin; float hcMax; float turnDegrees; };
    const std::vector<Case> cases = {
        {-1.0f, 1.0f, 0.0f},      // Hc 0: straight on
        {0.0f, 0.1f, 4.5f},       // Hc 0.05: a turn of 4.5 degrees, under the cap
        {-0.1f, 0.0f, -4.5f},
        {0.5f, 1.5f, 5.5380f},    // Hc 1: 90 degrees, capped to an acceleration of 0.5
    };
    for (const Case& c : cases) {
        fresh();
        Prey* self = addPrey(Vec2(0, 0), Vec2(0, 1));
        self->Hc->setRange(c.hcMin, c.hcMax);  // no rule fires: Hc is the midpoint
        self->update(*world, false);
        // Taken after update, because the turn itself happens in move.
        const Vec2 before = self->heading;
        self->move();
        EXPECT_NEAR(headingAngleDegrees(before, self->heading), c.turnDegrees, 1e-3f) << c.hcMax;
        EXPECT_NEAR(self->heading.length(), 1.0f, 1e-6f);
        EXPECT_LE(self->acceleration.length(), 0.5f + 1e-6f);
        // The prey started at the origin, so this shows that it advances 4 units along the new
        // heading, not the old one.
        EXPECT_NEAR((self->position - self->heading * 4.0f).length(), 0.0f, 1e-5f);
    }
}

TEST_F(PreyTest, MoveGainsEnergyAndKeepsTheLastFourTrailPoints)
{
    Prey* self = addPrey(Vec2(0, 0), Vec2(1, 0));
    // The first move leaves no point, the next four add one each, and from move 6 on the oldest
    // point makes way for the new one.
    const std::vector<size_t> trailAfterMove = {0, 1, 2, 3, 4, 4, 4};
    for (size_t i = 0; i < trailAfterMove.size(); ++i) {
        self->move();
        EXPECT_EQ(self->trail.size(), trailAfterMove[i]) << "move " << i + 1;
    }
    EXPECT_EQ(self->energy, startingPreyEnergy + 7.0f);
    EXPECT_EQ(self->position, Vec2(28, 0));
    // A point lies half a unit ahead of where its move ended: move 4 ends at 16 and leaves 16.5,
    // move 7 ends at 28 and leaves 28.5.
    EXPECT_EQ(self->trail.front(), Vec2(16.5f, 0));  // moves 4 to 7 are kept
    EXPECT_EQ(self->trail.back(), Vec2(28.5f, 0));
}

TEST_F(PreyTest, MissingRequiredVariablesAreSkipped)
{
    Prey* self = addPrey(Vec2(650, 0), Vec2(0, 1), "probe_missing.kb");
    addPrey(Vec2(600, 0), Vec2(0, 1));
    // A controller can be valid and still lack variables, so each variable pointer has to be
    // tested for null before use.
    ASSERT_TRUE(self->fuzzyEngine.valid);
    EXPECT_EQ(self->preyD, nullptr);
    EXPECT_EQ(self->Hc, nullptr);
    self->update(*world, false);
    EXPECT_EQ(self->neighbourCount, 1);
    EXPECT_NEAR(fed(self->preyP), 0.5f, 1e-5f);  // the neighbour is to the left
    EXPECT_NEAR(fed(self->aqD), 0.25f, 1e-5f);
    // Without Hc there is no steering output: the acceleration stays zero and move keeps the
    // heading.
    EXPECT_EQ(self->acceleration, Vec2(0, 0));
    self->move();
    EXPECT_EQ(self->heading, Vec2(0, 1));
}

TEST_F(PreyTest, APreyWithoutAControllerReportsItselfAndSwimsStraight)
{
    struct Case { const char* kb; };
    for (const Case& c : {Case{"malformed.kb"}, Case{"no-such-file.kb"}}) {
        fresh();
        // Capturing starts before the prey are made, since the message is printed during
        // construction.
        testing::internal::CaptureStdout();
        addPrey(Vec2(0, 0), Vec2(0, 1));
        // At x = 705 a prey with a working controller would lose 10 energy to the wall, so an
        // unchanged energy shows that update skips the wall check as well.
        Prey* broken = addPrey(Vec2(705, 0), Vec2(0, 1), c.kb);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "prey 2: Invalid fuzzyEngine\n") << c.kb;
        EXPECT_FALSE(broken->fuzzyEngine.valid);
        EXPECT_EQ(broken->Hc, nullptr);
        updateAll();
        EXPECT_EQ(broken->neighbourCount, 0);
        // Stays at the initial FLT_MAX, not its root, because no neighbour search took place.
        EXPECT_EQ(broken->nnd, FLT_MAX);
        EXPECT_EQ(broken->energy, startingPreyEnergy);  // no wall penalty either
        broken->move();
        EXPECT_EQ(broken->position, Vec2(705, 4));
        EXPECT_EQ(broken->energy, startingPreyEnergy + 1.0f);
    }
}

TEST_F(PreyTest, ADeadPreyNeitherSensesNorMoves)
{
    Prey* self = addPrey(Vec2(0, 0), Vec2(0, 1));
    // Well within sensing range, so a neighbour count of 0 can only come from the dead flag.
    addPrey(Vec2(10, 0), Vec2(0, 1));
    self->dead = true;
    self->update(*world, false);
    self->move();
    EXPECT_EQ(self->neighbourCount, 0);
    EXPECT_EQ(self->position, Vec2(0, 0));
    EXPECT_EQ(self->energy, startingPreyEnergy);
}

TEST(PreyConstructionTest, SpawnsWithinTheSpawnRadiusWithAUnitHeading)
{
    for (int i = 1; i <= 200; ++i) {
        Prey p(i, KbLayout::fixture("probe.kb"));
        // The slack covers rounding when the position is computed from a radius and an angle.
        EXPECT_LE(p.position.length(), 650.0f + 1e-3f);
        EXPECT_NEAR(p.heading.length(), 1.0f, 1e-6f);
        EXPECT_EQ(p.speed, 4.0f);
        EXPECT_EQ(p.energy, 1000.0f);
        EXPECT_EQ(p.group, -1);
        EXPECT_EQ(p.state, STATE_TRANSITION);
    }
}

}  // namespace
