#include <cfloat>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "world/Constants.h"
#include "world/Predator.h"
#include "world/Prey.h"
#include "world/Random.h"
#include "world/World.h"

#include "KbLayout.h"
#include "Scenes.h"

namespace {

constexpr float pi = 3.14159265358979323846f;

std::string predatorKb(const std::string& name)
{
    return KbLayout::fixture("predator/" + name);
}

// A world emptied of its own prey, in a temporary ../kb layout without knowledge bases, so that
// each test places the prey it needs. The prey have no controller: nothing here senses, the tests
// set the fields the predators read.
class PredatorTest : public ::testing::Test {
protected:
    void SetUp() override { makeWorld(); }

    // A fresh world for the next case of a table.
    void makeWorld()
    {
        world = worldWithoutPrey();
    }

    Prey* addPrey(Vec2 position, float peripherality = 10.0f, int32_t neighbourCount = 0)
    {
        Prey* p = preyWithoutController(static_cast<int32_t>(world->prey.size()) + 1);
        p->position = position;
        p->heading = Vec2(0.0f, 1.0f);
        p->peripherality = peripherality;
        p->neighbourCount = neighbourCount;
        world->prey.push_back(p);
        return p;
    }

    // A hunting predator at the given place, heading up, as the schedule brings it in.
    Predator* addPredator(int strategy, Vec2 position = Vec2(), bool confusion = false,
                          const std::string& kb = "chase.kb")
    {
        Predator* q = new Predator(predatorKb(kb), strategy, confusion, -1.0f);
        q->inactive = false;
        q->huntTimer = 600.0f;
        q->position = position;
        q->heading = Vec2(0.0f, 1.0f);
        world->predators.push_back(q);
        return q;
    }

    int indexOf(const Prey* p) const
    {
        for (size_t i = 0; i < world->prey.size(); ++i)
            if (world->prey[i] == p)
                return static_cast<int>(i);
        return -1;
    }

    KbLayout layout;
    std::unique_ptr<World> world;
};

// --- construction and respawn ---------------------------------------------------------------

TEST_F(PredatorTest, ConstructionSetsTheKindAndStandsOnTheSpawnCircleFacingTheCentre)
{
    struct Case {
        int strategy;
        bool sweep;
        float size, maxAcceleration, speed;
        bool confusion;  // built with confusion = true
    };
    const std::vector<Case> cases = {
        {TARGET_RANDOM, false, 6.0f, 0.5f, 6.0f, true},
        {TARGET_PERIPHERAL, false, 6.0f, 0.5f, 6.0f, true},
        {TARGET_NEAREST, false, 6.0f, 0.5f, 6.0f, true},
        {TARGET_CENTRAL, false, 6.0f, 0.5f, 6.0f, true},
        {TARGET_HDAA, true, 12.0f, 0.1f, 3.0f, false},
        {TARGET_DISPERSE, false, 6.0f, 0.5f, 6.0f, true},
        {TARGET_TFS, false, 6.0f, 0.5f, 6.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strategy);
        // A speed other than -1 is overwritten by the respawn that ends construction.
        Predator p(predatorKb("chase.kb"), c.strategy, true, 10.0f);
        EXPECT_TRUE(p.fuzzyEngine.valid);
        EXPECT_EQ(p.strategy, c.strategy);
        EXPECT_EQ(p.sweep, c.sweep);
        EXPECT_FALSE(p.randomStrategy);
        EXPECT_EQ(p.size, c.size);
        EXPECT_EQ(p.maxAcceleration, c.maxAcceleration);
        EXPECT_EQ(p.speed, c.speed);
        EXPECT_EQ(p.confusion, c.confusion);
        EXPECT_TRUE(p.inactive);
        EXPECT_EQ(p.target, nullptr);
        EXPECT_EQ(p.id, 1);
        EXPECT_EQ(p.energy, 1800.0f);
        EXPECT_EQ(p.huntTimer, 600.0f);
        EXPECT_FALSE(p.dispersePhase);
        EXPECT_NEAR(p.position.length(), 800.0f, 1e-3f);
        EXPECT_NEAR(p.heading.x, -p.position.x / 800.0f, 1e-6f);
        EXPECT_NEAR(p.heading.y, -p.position.y / 800.0f, 1e-6f);
        EXPECT_GE(p.respawnTimer, 600.0f);
        EXPECT_LE(p.respawnTimer, 1200.0f);
        ASSERT_NE(p.preyD, nullptr);
        ASSERT_NE(p.Hc, nullptr);
    }
}

TEST_F(PredatorTest, RespawnDrawsStrategyAngleAndDelayInThisOrder)
{
    for (int strategy : {static_cast<int>(TARGET_NEAREST), TARGET_RANDOM_STRATEGY}) {
        SCOPED_TRACE(strategy);
        const std::mt19937 before = threadRandomEngine();
        Predator p(predatorKb("chase.kb"), strategy, false, -1.0f);
        const std::mt19937 after = threadRandomEngine();

        // Replay the draws of the construction on the same engine state.
        threadRandomEngine() = before;
        int expectedStrategy = strategy;
        if (strategy == TARGET_RANDOM_STRATEGY)
            expectedStrategy = randomPredatorStrategies[static_cast<size_t>(randomInt(3))];
        const float a = randomFloat(-pi, pi);
        const float delay = randomFloat(600.0f, 1200.0f);
        EXPECT_TRUE(threadRandomEngine() == after);

        EXPECT_EQ(p.randomStrategy, strategy == TARGET_RANDOM_STRATEGY);
        EXPECT_EQ(p.strategy, expectedStrategy);
        EXPECT_EQ(p.sweep, expectedStrategy == TARGET_HDAA);
        EXPECT_EQ(p.position, Vec2(800.0f * std::sin(a), 800.0f * std::cos(a)));
        EXPECT_EQ(p.heading, Vec2(-std::sin(a), -std::cos(a)));
        EXPECT_EQ(p.respawnTimer, delay);
    }
}

TEST_F(PredatorTest, ARandomStrategyIsDrawnAgainAtEveryRespawnAndKeepsItsKindInStep)
{
    Predator p(predatorKb("chase.kb"), TARGET_RANDOM_STRATEGY, false, -1.0f);
    std::vector<int> seen(5, 0);
    for (int i = 0; i < 200; ++i) {
        p.respawn();
        ASSERT_GE(p.strategy, 1);
        ASSERT_LE(p.strategy, 4);
        ++seen[static_cast<size_t>(p.strategy)];
        EXPECT_EQ(p.sweep, p.strategy == TARGET_HDAA);
        EXPECT_EQ(p.speed, p.sweep ? 3.0f : 6.0f);
        EXPECT_EQ(p.size, p.sweep ? 12.0f : 6.0f);
    }
    for (int s = 1; s <= 4; ++s)
        EXPECT_GT(seen[static_cast<size_t>(s)], 0) << s;
}

TEST_F(PredatorTest, RespawnClearsTargetAndTrailButKeepsEnergyAndPhase)
{
    Prey* prey = addPrey(Vec2(100.0f, 0.0f));
    Predator* p = addPredator(TARGET_DISPERSE);
    p->target = prey;
    p->trail = {Vec2(1.0f, 1.0f)};
    p->energy = 42.0f;
    p->dispersePhase = true;
    p->confusionCount = 3;
    p->huntTimer = 5.0f;
    p->respawn();
    EXPECT_EQ(p->target, nullptr);
    EXPECT_TRUE(p->trail.empty());
    EXPECT_EQ(p->energy, 42.0f);
    EXPECT_TRUE(p->dispersePhase);
    EXPECT_EQ(p->confusionCount, 3);
    EXPECT_EQ(p->huntTimer, 600.0f);
    EXPECT_FALSE(p->inactive);  // respawn alone does not activate
}

// --- waiting and hunting --------------------------------------------------------------------

TEST_F(PredatorTest, AWaitingPredatorRespawnsOnceItsTimerFallsBelowZero)
{
    Predator* p = addPredator(TARGET_NEAREST);
    p->inactive = true;
    p->respawnTimer = 2.0f;
    p->update(*world);
    EXPECT_TRUE(p->inactive);
    EXPECT_EQ(p->respawnTimer, 1.0f);
    p->update(*world);
    EXPECT_TRUE(p->inactive);  // exactly 0 is not below 0
    p->update(*world);
    EXPECT_FALSE(p->inactive);
    EXPECT_EQ(p->huntTimer, 600.0f);
    EXPECT_GE(p->respawnTimer, 600.0f);
    EXPECT_NEAR(p->position.length(), 800.0f, 1e-3f);
}

TEST_F(PredatorTest, WhilePredatorsAreDisabledTheTimerRunsOnAndTheRespawnWaitsForTheSwitch)
{
    Predator* p = addPredator(TARGET_NEAREST);
    p->inactive = true;
    p->respawnTimer = 0.5f;
    world->predatorsEnabled = false;
    for (int i = 0; i < 5; ++i)
        p->update(*world);
    EXPECT_TRUE(p->inactive);
    EXPECT_EQ(p->respawnTimer, -4.5f);
    world->predatorsEnabled = true;
    p->update(*world);
    EXPECT_FALSE(p->inactive);
    EXPECT_EQ(p->strategy, TARGET_NEAREST);
}

TEST_F(PredatorTest, AHuntLastsSixHundredUpdatesAndTheNextEndsItWithoutSteering)
{
    addPrey(Vec2(-300.0f, 300.0f));  // on the left: the chase controller turns towards it
    Predator* p = addPredator(TARGET_NEAREST);
    for (int i = 0; i < 600; ++i)
        p->update(*world);
    EXPECT_FALSE(p->inactive);
    EXPECT_EQ(p->huntTimer, 0.0f);
    const Vec2 marker(123.0f, 456.0f);
    p->acceleration = marker;
    p->update(*world);
    EXPECT_TRUE(p->inactive);
    EXPECT_EQ(p->acceleration, marker);
}

TEST_F(PredatorTest, AnInvalidControllerReportsItselfAndFreezesTheUpdate)
{
    testing::internal::CaptureStdout();
    Predator* p = new Predator(predatorKb("missing.kb"), TARGET_NEAREST, false, -1.0f);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "predator 1: Invalid fuzzyEngine\n");
    world->predators.push_back(p);
    EXPECT_EQ(p->preyD, nullptr);
    EXPECT_EQ(p->Hc, nullptr);

    addPrey(Vec2(5.0f, 0.0f));
    const float timer = p->respawnTimer;
    p->update(*world);
    EXPECT_EQ(p->respawnTimer, timer);  // no countdown while waiting
    p->inactive = false;
    p->update(*world);
    EXPECT_EQ(p->huntTimer, 600.0f);  // no hunt either: no target, no strike
    EXPECT_EQ(p->target, nullptr);
    EXPECT_FALSE(world->prey[0]->dead);
    // It still moves when active, straight on.
    const Vec2 start = p->position;
    p->heading = Vec2(1.0f, 0.0f);
    p->acceleration = Vec2();
    p->move();
    EXPECT_EQ(p->position, start + Vec2(6.0f, 0.0f));
}

// --- target choice --------------------------------------------------------------------------

// Predator at the origin. A and B tie on distance and peripherality; D is out of range (1200);
// E and G would win every rule but are dead; F is far but still within 1000.
TEST_F(PredatorTest, EachStrategyChoosesItsTargetAmongTheLivingPreyWithinRange)
{
    struct Case {
        int strategy;
        int expected;  // index into the prey list, -1 for none
    };
    const std::vector<Case> cases = {
        {TARGET_NEAREST, 0},     // A and B at 100: the first in list order
        {TARGET_PERIPHERAL, 2},  // C (50); D (500) out of range, E (1000) dead
        {TARGET_CENTRAL, 6},     // F (5) at 900 is still in range; G (0) dead
        {TARGET_HDAA, 1},        // B has 5 neighbours; D (9) out of range, E (20) dead
        {TARGET_TFS, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strategy);
        makeWorld();
        addPrey(Vec2(100.0f, 0.0f), 10.0f, 3);     // A
        addPrey(Vec2(0.0f, -100.0f), 10.0f, 5);    // B
        addPrey(Vec2(300.0f, 0.0f), 50.0f, 1);     // C
        addPrey(Vec2(0.0f, 1200.0f), 500.0f, 9);   // D
        addPrey(Vec2(50.0f, 0.0f), 1000.0f, 20)->dead = true;  // E
        addPrey(Vec2(0.0f, 60.0f), 0.0f, 0)->dead = true;      // G
        addPrey(Vec2(0.0f, 900.0f), 5.0f, 2);      // F
        Predator* p = addPredator(c.strategy);
        p->update(*world);
        EXPECT_EQ(indexOf(p->target), c.expected);
        EXPECT_FALSE(p->inactive);
    }
}

TEST_F(PredatorTest, IsolatedPreyArePreferredByPeripheralAndTakenByCentralOnlyWhenAlone)
{
    // FLT_MAX is the peripherality of a prey without neighbours.
    struct Case {
        int strategy;
        bool withGroupedPrey;
        int expected;
    };
    const std::vector<Case> cases = {
        {TARGET_PERIPHERAL, true, 1},
        {TARGET_CENTRAL, true, 0},
        {TARGET_CENTRAL, false, 0},
    };
    for (const Case& c : cases) {
        makeWorld();
        if (c.withGroupedPrey)
            addPrey(Vec2(100.0f, 0.0f), 10.0f, 2);
        addPrey(Vec2(200.0f, 0.0f), FLT_MAX, 0);
        Predator* p = addPredator(c.strategy);
        p->update(*world);
        EXPECT_EQ(indexOf(p->target), c.expected) << c.strategy << " " << c.withGroupedPrey;
    }
}

TEST_F(PredatorTest, WithoutPreyInRangeNoStrategyChoosesAndTheControllerGetsNoInput)
{
    for (int strategy : {TARGET_RANDOM, TARGET_PERIPHERAL, TARGET_NEAREST, TARGET_CENTRAL,
                         TARGET_HDAA, TARGET_DISPERSE, TARGET_TFS}) {
        makeWorld();
        addPrey(Vec2(0.0f, 1000.0f), 10.0f, 4);  // squared distance exactly 1000000
        Predator* p = addPredator(strategy);
        const std::mt19937 before = threadRandomEngine();
        p->update(*world);
        if (strategy == TARGET_DISPERSE) {
            // The disperse charge aims at the neighbours of the nearest prey, at any distance;
            // this one has none listed.
            EXPECT_FALSE(p->dispersePhase);
        }
        EXPECT_EQ(p->target, nullptr) << strategy;
        EXPECT_TRUE(threadRandomEngine() == before) << strategy;  // no draw for nothing
        // No rule fires on noInput: the controller's midpoint, no turn.
        EXPECT_EQ(p->acceleration, Vec2()) << strategy;
    }
}

TEST_F(PredatorTest, AnEmptyPreyListLeavesThePredatorWithoutTarget)
{
    Predator* p = addPredator(TARGET_RANDOM);
    p->update(*world);
    EXPECT_EQ(p->target, nullptr);
    EXPECT_EQ(p->confusionCount, 0);
    EXPECT_EQ(p->acceleration, Vec2());
}

TEST_F(PredatorTest, RandomTargetIsOneDrawOverTheWholeListOnceAPreyIsInRange)
{
    addPrey(Vec2(100.0f, 0.0f));
    addPrey(Vec2(0.0f, 1500.0f));  // out of range, yet it can be drawn
    Predator* p = addPredator(TARGET_RANDOM);
    std::vector<int> seen(2, 0);
    for (int i = 0; i < 100; ++i) {
        p->target = nullptr;
        p->huntTimer = 600.0f;
        const std::mt19937 before = threadRandomEngine();
        p->update(*world);
        const std::mt19937 after = threadRandomEngine();
        threadRandomEngine() = before;
        const int expected = randomInt(1);
        ASSERT_TRUE(threadRandomEngine() == after);
        ASSERT_EQ(indexOf(p->target), expected);
        ++seen[static_cast<size_t>(expected)];
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}

TEST_F(PredatorTest, ASingleKindPredatorKeepsItsTargetWhenOthersComeCloser)
{
    Prey* far = addPrey(Vec2(500.0f, 0.0f));
    Predator* p = addPredator(TARGET_NEAREST);
    p->update(*world);
    ASSERT_EQ(p->target, far);
    addPrey(Vec2(30.0f, 0.0f));
    p->update(*world);
    EXPECT_EQ(p->target, far);
    EXPECT_EQ(p->targetOffset, far->position - p->position);
}

// --- strikes, confusion and sweeps ----------------------------------------------------------

TEST_F(PredatorTest, AStrikeHappensBelowTwelveUnitsAndEndsTheHunt)
{
    struct Case {
        float x;  // the target's distance along x
        bool strike;
    };
    const std::vector<Case> cases = {
        {std::sqrt(143.9f), true},
        {12.0f, false},  // squared distance exactly 144
        {0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        makeWorld();
        Prey* prey = addPrey(Vec2(c.x, 0.0f));
        Predator* p = addPredator(TARGET_NEAREST);
        p->update(*world);
        EXPECT_EQ(p->target, prey);
        EXPECT_EQ(prey->dead, c.strike);
        EXPECT_EQ(p->inactive, c.strike);
        EXPECT_EQ(p->energy, c.strike ? 2400.0f : 1800.0f);
        // After a strike the move of the same step does nothing.
        const Vec2 before = p->position;
        p->move();
        EXPECT_EQ(p->position == before, c.strike);
    }
}

TEST_F(PredatorTest, AConfusedStrikeHitsWithOneOverTheCountOfPreyWithinFifty)
{
    int hits = 0;
    const int trials = 64;
    for (int i = 0; i < trials; ++i) {
        makeWorld();
        Prey* target = addPrey(Vec2(5.0f, 0.0f));
        addPrey(Vec2(0.0f, 30.0f));
        addPrey(Vec2(0.0f, -30.0f));
        addPrey(Vec2(-49.0f, 0.0f));
        addPrey(Vec2(-50.0f, 0.0f));  // exactly 50 away: not counted
        Predator* p = addPredator(TARGET_NEAREST, Vec2(), true);
        const std::mt19937 before = threadRandomEngine();
        p->update(*world);
        const std::mt19937 after = threadRandomEngine();
        threadRandomEngine() = before;
        const float u = randomFloat(0.0f, 1.0f);
        ASSERT_TRUE(threadRandomEngine() == after);  // the strike is the update's only draw
        EXPECT_EQ(p->confusionCount, 4);
        EXPECT_EQ(target->dead, 0.25f > u);
        EXPECT_TRUE(p->inactive);  // a miss ends the hunt too
        EXPECT_EQ(p->target, target);
        hits += target->dead ? 1 : 0;
    }
    EXPECT_GT(hits, 0);
    EXPECT_LT(hits, trials);
}

TEST_F(PredatorTest, AConfusedStrikeOnALonePreyHitsForEveryDrawBelowOne)
{
    for (int i = 0; i < 32; ++i) {
        makeWorld();
        Prey* target = addPrey(Vec2(5.0f, 0.0f));
        addPrey(Vec2(60.0f, 0.0f));  // outside 50: no confusion
        Predator* p = addPredator(TARGET_NEAREST, Vec2(), true);
        p->update(*world);
        EXPECT_EQ(p->confusionCount, 1);
        EXPECT_TRUE(target->dead);
    }
}

TEST_F(PredatorTest, AConfusedStrikeOnATargetKilledEarlierInTheStepIsAHit)
{
    // Another predator has already killed the target in this step: the scan counts no living
    // prey, and a count of 0 is a hit whatever the draw; the strike still pays and ends the hunt.
    Prey* target = addPrey(Vec2(5.0f, 0.0f));
    target->dead = true;
    Predator* p = addPredator(TARGET_NEAREST, Vec2(), true);
    p->target = target;
    const std::mt19937 before = threadRandomEngine();
    p->update(*world);
    std::mt19937 replay = before;
    replay();
    EXPECT_TRUE(threadRandomEngine() == replay);  // the strike's one draw is still made
    EXPECT_EQ(p->confusionCount, 0);
    EXPECT_EQ(p->energy, 2400.0f);
    EXPECT_TRUE(p->inactive);
    EXPECT_EQ(p->target, target);
}

TEST_F(PredatorTest, ASweepKillsEveryLivingPreyBelowTwentyFourUnitsWithoutStriking)
{
    Prey* inside = addPrey(Vec2(0.0f, -std::sqrt(575.9f)), 10.0f, 0);
    Prey* edge = addPrey(Vec2(24.0f, 0.0f), 10.0f, 0);  // squared distance exactly 576
    Prey* alsoInside = addPrey(Vec2(-10.0f, 0.0f), 10.0f, 0);
    Predator* p = addPredator(TARGET_HDAA, Vec2(), true);
    EXPECT_FALSE(p->confusion);  // the sweep kind is never confused
    p->update(*world);
    EXPECT_TRUE(inside->dead);
    EXPECT_FALSE(edge->dead);
    EXPECT_TRUE(alsoInside->dead);
    EXPECT_EQ(p->energy, 1800.0f + 2.0f * 600.0f);
    EXPECT_EQ(p->target, nullptr);  // prey without neighbours are never targets
    EXPECT_FALSE(p->inactive);
    EXPECT_EQ(p->confusionCount, 3);
}

TEST_F(PredatorTest, ASweepReAimsEveryUpdateAndKillsItsNewTargetAtOnce)
{
    Prey* a = addPrey(Vec2(200.0f, 0.0f), 10.0f, 2);
    Prey* b = addPrey(Vec2(0.0f, 300.0f), 10.0f, 1);
    Predator* p = addPredator(TARGET_HDAA);
    p->update(*world);
    EXPECT_EQ(p->target, a);
    b->neighbourCount = 3;
    p->update(*world);
    EXPECT_EQ(p->target, b);
    // No prey qualifies: the old target stays.
    a->neighbourCount = 0;
    b->neighbourCount = 0;
    p->update(*world);
    EXPECT_EQ(p->target, b);
    // The best prey within 24 becomes the target and dies in the same update.
    Prey* close = addPrey(Vec2(10.0f, 0.0f), 10.0f, 7);
    p->update(*world);
    EXPECT_EQ(p->target, close);
    EXPECT_TRUE(close->dead);
    EXPECT_FALSE(p->inactive);
}

// --- the disperse cycle ---------------------------------------------------------------------

TEST_F(PredatorTest, DisperseChargesAtTheCentreOfTheNearestGroupThenTakesTheMostPeripheral)
{
    // N is the nearest prey; its neighbours A and B, B the least peripheral. C and D lie
    // within 250 of the point where the charge ends, D the most peripheral; E is beyond 250.
    Prey* n = addPrey(Vec2(0.0f, 100.0f), 1.0f, 2);
    Prey* a = addPrey(Vec2(0.0f, 400.0f), 5.0f, 1);
    Prey* b = addPrey(Vec2(100.0f, 600.0f), 2.0f, 1);
    addPrey(Vec2(100.0f, 700.0f), 20.0f, 0);  // C
    Prey* d = addPrey(Vec2(300.0f, 600.0f), 30.0f, 0);
    addPrey(Vec2(100.0f, 900.0f), 90.0f, 0);  // E
    n->neighbours = {a, b};  // no distance test on these
    Predator* p = addPredator(TARGET_DISPERSE);

    p->update(*world);
    EXPECT_EQ(p->target, b);
    EXPECT_TRUE(p->dispersePhase);

    // Still charging: the target is kept while it is 50 or more away.
    p->position = Vec2(100.0f, 550.0f);
    p->update(*world);
    EXPECT_EQ(p->target, b);
    EXPECT_TRUE(p->dispersePhase);

    // Within 50: the target is dropped and the most peripheral prey within 250 is taken.
    p->position = Vec2(100.0f, 560.0f);
    p->update(*world);
    EXPECT_EQ(p->target, d);
    EXPECT_FALSE(p->dispersePhase);

    // Hunting D until the strike, which leaves the phase false.
    p->position = Vec2(295.0f, 600.0f);
    p->update(*world);
    EXPECT_TRUE(d->dead);
    EXPECT_TRUE(p->inactive);
    EXPECT_FALSE(p->dispersePhase);
}

TEST_F(PredatorTest, DisperseWithoutCandidateEndsWithoutTargetAndPhaseFalse)
{
    // Charging, the target has died and been cleared, and nothing lies within 250.
    addPrey(Vec2(0.0f, 600.0f), 10.0f, 0);
    Predator* p = addPredator(TARGET_DISPERSE);
    p->dispersePhase = true;
    p->update(*world);
    EXPECT_EQ(p->target, nullptr);
    EXPECT_FALSE(p->dispersePhase);
}

TEST_F(PredatorTest, DisperseAfterALostChargeTargetTakesTheMostPeripheralWithin250)
{
    Prey* inner = addPrey(Vec2(0.0f, 100.0f), 3.0f, 1);
    Prey* outer = addPrey(Vec2(0.0f, 200.0f), 8.0f, 1);
    inner->neighbours = {outer};
    Predator* p = addPredator(TARGET_DISPERSE);
    p->dispersePhase = true;  // the charge target was cleared by the world
    p->update(*world);
    EXPECT_EQ(p->target, outer);
    EXPECT_FALSE(p->dispersePhase);
}

TEST_F(PredatorTest, DisperseCountsADeadPreyAsTheNearestAndAimsAtItsLivingNeighbours)
{
    Prey* dead = addPrey(Vec2(0.0f, 50.0f), 1.0f, 1);
    Prey* neighbour = addPrey(Vec2(0.0f, 300.0f), 4.0f, 1);
    dead->dead = true;
    dead->neighbours = {neighbour};
    Predator* p = addPredator(TARGET_DISPERSE);
    p->update(*world);
    EXPECT_EQ(p->target, neighbour);
    EXPECT_TRUE(p->dispersePhase);
}

// --- steering and motion --------------------------------------------------------------------

TEST_F(PredatorTest, TheControllerTurnsTowardsTheTargetAndTheMoveCapsTheTurn)
{
    struct Case {
        Vec2 preyPosition;
        float accelerationSign;  // sign of acceleration.x for a predator heading up
    };
    const std::vector<Case> cases = {
        {Vec2(-300.0f, 300.0f), -1.0f},  // on the left: counter-clockwise
        {Vec2(300.0f, 300.0f), 1.0f},    // on the right: clockwise
    };
    for (const Case& c : cases) {
        makeWorld();
        addPrey(c.preyPosition);
        Predator* p = addPredator(TARGET_NEAREST);
        p->update(*world);
        // Hc is about 0.5: the heading turned by about 45 degrees, minus the heading, times 6.
        EXPECT_NEAR(p->acceleration.x, c.accelerationSign * 6.0f * std::sin(pi / 4.0f), 0.1f);
        EXPECT_NEAR(p->acceleration.y, 6.0f * (std::cos(pi / 4.0f) - 1.0f), 0.1f);
        p->move();
        EXPECT_NEAR(p->acceleration.length(), 0.5f, 1e-6f);
        EXPECT_NEAR(p->heading.length(), 1.0f, 1e-6f);
        EXPECT_EQ(p->heading.x > 0.0f, c.accelerationSign > 0.0f);
        EXPECT_NEAR(p->position.length(), 6.0f, 1e-5f);
    }
}

TEST_F(PredatorTest, AMissingVariableIsSkippedAndWithoutHcThereIsNoTurn)
{
    addPrey(Vec2(-300.0f, 300.0f));
    Predator* noHc = addPredator(TARGET_NEAREST, Vec2(), false, "no_hc.kb");
    ASSERT_TRUE(noHc->fuzzyEngine.valid);
    EXPECT_EQ(noHc->Hc, nullptr);
    noHc->update(*world);
    EXPECT_NE(noHc->target, nullptr);
    EXPECT_EQ(noHc->acceleration, Vec2());

    Predator* partial = addPredator(TARGET_NEAREST, Vec2(), false, "no_prey_inputs.kb");
    ASSERT_TRUE(partial->fuzzyEngine.valid);
    EXPECT_EQ(partial->preyD, nullptr);
    EXPECT_EQ(partial->preyH, nullptr);
    partial->update(*world);
    EXPECT_LT(partial->acceleration.x, 0.0f);  // steers on preyP alone
}

TEST_F(PredatorTest, TheMoveCostsEnergyAndKeepsATrailOfFourPoints)
{
    Predator* sweep = addPredator(TARGET_HDAA);
    sweep->acceleration = Vec2(1.0f, 0.0f);
    sweep->move();
    EXPECT_NEAR(sweep->acceleration.length(), 0.1f, 1e-7f);
    EXPECT_EQ(sweep->energy, 1799.0f);
    EXPECT_TRUE(sweep->trail.empty());
    sweep->move();
    ASSERT_EQ(sweep->trail.size(), 1u);
    EXPECT_EQ(sweep->trail.back(), sweep->position + sweep->heading * 0.5f);
    for (int i = 0; i < 8; ++i)
        sweep->move();
    EXPECT_EQ(sweep->trail.size(), 4u);
    EXPECT_EQ(sweep->trail.back(), sweep->position + sweep->heading * 0.5f);
    EXPECT_EQ(sweep->energy, 1790.0f);

    sweep->inactive = true;
    const Vec2 at = sweep->position;
    sweep->move();
    EXPECT_EQ(sweep->position, at);
    EXPECT_EQ(sweep->energy, 1790.0f);
}

}  // namespace
