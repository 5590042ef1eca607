/*
 * Checks how the world turns prey positions, headings and neighbour links into group,
 * polarization, momentum and history figures. The first tests call the pure rules for state,
 * histogram bin and history row with tables of values. The others share a fixture that empties a
 * world, places prey by hand, links them as neighbours and then runs the statistics pass alone,
 * without a step. Links and prey fields must be set before the pass, and world->frame decides
 * which history row it writes. Expected values are worked out by hand, many of them with dead prey
 * that count in some sums and not in others.
 */
#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "world/CollectiveMeasures.h"
#include "world/Predator.h"
#include "world/Prey.h"
#include "world/World.h"

#include "KbLayout.h"
#include "Scenes.h"

namespace {

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

// --- pure rules -----------------------------------------------------------------------------

TEST(CollectiveStateTest, StrictThresholdsAtPointThirtyFiveAndPointSixtyFive)
{
    struct Case {
        float polarization, momentum;
        CollectiveState expected;
    };
    // Swarm needs both values below 0.35. Milling needs polarization below 0.35 and momentum above
    // 0.65, and polar the reverse. Everything else is a transition, including two high values. A
    // NaN fails every comparison and so ends there as well.
    const std::vector<Case> cases = {
        {0.1f, 0.1f, STATE_SWARM},
        {0.34f, 0.7f, STATE_MILLING},
        {0.9f, 0.1f, STATE_POLAR},
        {0.35f, 0.1f, STATE_TRANSITION},  // on the threshold: not below it
        {0.1f, 0.35f, STATE_TRANSITION},
        {0.1f, 0.65f, STATE_TRANSITION},
        {0.65f, 0.1f, STATE_TRANSITION},
        {0.9f, 0.35f, STATE_TRANSITION},
        {0.5f, 0.5f, STATE_TRANSITION},
        {0.9f, 0.9f, STATE_TRANSITION},
        {nan, 0.1f, STATE_TRANSITION},
        {0.1f, nan, STATE_TRANSITION},
        {0.9f, nan, STATE_TRANSITION},
    };
    for (const Case& c : cases)
        EXPECT_EQ(classifyCollectiveState(c.polarization, c.momentum), c.expected)
            << c.polarization << " " << c.momentum;
}

TEST(HistogramBinTest, IntegerPartOfAHundredTimesLimitedToTheTable)
{
    struct Case {
        float value;
        int bin;
    };
    // Values past either end are clamped: 1.0 gives 100 and lands in bin 99, and -0.2 gives -20
    // and lands in bin 0. NaN has no bin and yields -1, which a caller must test before indexing.
    const std::vector<Case> cases = {
        {0.0f, 0}, {0.009f, 0}, {0.5f, 50}, {0.995f, 99}, {1.0f, 99},
        {1.5f, 99}, {inf, 99}, {-0.2f, 0}, {-inf, 0}, {nan, -1},
        // 100 x value is a float product: in double these two would fall one bin lower.
        {0.29f, 29}, {0.57f, 57},
    };
    for (const Case& c : cases)
        EXPECT_EQ(histogramBin(c.value), c.bin) << c.value;
}

TEST(HistoryRowTest, TheRingHoldsTheLastHundredFrames)
{
    struct Case {
        int32_t frame;
        int row;
    };
    // The row is the frame modulo 100: 5399 gives 99, and 5400 wraps to 0.
    for (const Case& c : std::vector<Case>{{0, 0}, {1, 1}, {99, 99}, {100, 0}, {5399, 99}, {5400, 0}})
        EXPECT_EQ(historyRow(c.frame), c.row) << c.frame;
}

// --- the statistics pass --------------------------------------------------------------------

// A world emptied of its own prey; each test places prey and their neighbour links by hand,
// as a prey update would have left them.
class MeasuresTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The layout member already exists here, so the world is built in a temporary folder whose
        // kb/ is empty and no real knowledge base can be picked up.
        world = worldWithoutPrey();
    }

    Prey* addPrey(Vec2 position, Vec2 heading = Vec2(0.0f, 1.0f), bool dead = false)
    {
        // Ids follow the list size, 1 for the first prey, which keeps the list in ascending id
        // order.
        Prey* p = preyWithoutController(static_cast<int32_t>(world->prey.size()) + 1);
        p->position = position;
        p->heading = heading;
        p->dead = dead;
        // A finite distance by default, so the mean nearest-neighbour distance is a number unless
        // a test sets FLT_MAX.
        p->nnd = 50.0f;
        world->prey.push_back(p);
        return p;
    }

    // Links both ways, as neighbourhood is mutual. Each offset points from the owner to its
    // neighbour and is computed now, so both positions must be final before the call.
    static void link(Prey* a, Prey* b)
    {
        a->neighbours.push_back(b);
        a->neighbourOffsets.push_back(b->position - a->position);
        ++a->neighbourCount;
        b->neighbours.push_back(a);
        b->neighbourOffsets.push_back(a->position - b->position);
        ++b->neighbourCount;
    }

    // The statistics pass as the step runs it: every prey that was alive at the prey update
    // starts without group and state.
    void run()
    {
        // Dead prey are reset too, so a group of -1 after the pass means that no group took the
        // prey.
        for (Prey* p : world->prey) {
            p->group = -1;
            p->state = STATE_TRANSITION;
        }
        // The pass adds to these sums. Without the reset, a second run in one test would carry
        // over the energy of the first.
        world->preyEnergySum = 0.0f;  // as the step's first phase does
        world->predatorEnergySum = 0.0f;
        world->computeStatistics();
    }

    const float* row(int32_t frame) const { return world->measureHistory[historyRow(frame)]; }

    KbLayout layout;
    std::unique_ptr<World> world;
};

TEST_F(MeasuresTest, TwoPreyExactlyTwoHundredApartAreTwoStragglers)
{
    Prey* a = addPrey(Vec2(0.0f, 0.0f));
    Prey* b = addPrey(Vec2(200.0f, 0.0f));  // not neighbours: the prey update found none
    run();
    EXPECT_TRUE(world->groupRecords.empty());
    // Each lone prey still gets a group number and a member list of one, but no record. In the
    // history row, counts are stored divided by 100, so two stragglers read 0.02.
    EXPECT_EQ(world->groupMembers.size(), 2u);
    EXPECT_EQ(a->group, 1);
    EXPECT_EQ(b->group, 2);
    EXPECT_EQ(a->state, STATE_TRANSITION);
    EXPECT_EQ(b->state, STATE_TRANSITION);
    EXPECT_EQ(row(0)[HISTORY_GROUPS], 0.0f);
    EXPECT_EQ(row(0)[HISTORY_STRAGGLERS], 0.02f);
    EXPECT_EQ(row(0)[HISTORY_DENSITY], 0.0f);
}

TEST_F(MeasuresTest, AChainOfThreeFormsOneGroupWithItsRecordAndState)
{
    // P and R are more than 200 apart. Parallel headings: polarization 1, a polar group.
    Prey* p = addPrey(Vec2(0.0f, 0.0f));
    Prey* q = addPrey(Vec2(150.0f, 0.0f));
    Prey* r = addPrey(Vec2(150.0f, 150.0f));
    link(p, q);
    link(q, r);
    p->nnd = 150.0f;
    q->nnd = 150.0f;
    r->nnd = 150.0f;
    run();
    ASSERT_EQ(world->groupMembers.size(), 1u);
    // The group grows along the links from the first prey, so p reaches r through q although the
    // two are not linked themselves.
    EXPECT_EQ(world->groupMembers[0], (std::vector<Prey*>{p, q, r}));
    ASSERT_EQ(world->groupRecords.size(), 1u);
    const GroupRecord& g = world->groupRecords[0];
    EXPECT_EQ(g.id, 1);
    EXPECT_EQ(g.size, 3);
    // The mean position: (0 + 150 + 150) / 3 = 100 and (0 + 0 + 150) / 3 = 50.
    EXPECT_EQ(g.centroid, Vec2(100.0f, 50.0f));
    EXPECT_EQ(g.polarization, 1.0f);
    // Cross terms of the unit offsets from (100, 50) with the heading (0, 1): their x parts.
    const float m = (-100.0f / std::sqrt(12500.0f) + 50.0f / std::sqrt(5000.0f) +
                     50.0f / std::sqrt(12500.0f)) / 3.0f;
    // The three terms are about -0.894, 0.707 and 0.447, so m is about 0.087. That is below 0.35
    // and, with polarization 1, makes the state polar.
    EXPECT_NEAR(g.momentum, m, 1e-6f);
    EXPECT_NEAR(world->preyMomentum, m, 1e-6f);
    // Mean number of neighbours: the ends have one each and q has two, (1 + 2 + 1) / 3.
    EXPECT_FLOAT_EQ(g.avgDensity, 4.0f / 3.0f);
    EXPECT_EQ(g.avgNND, 150.0f);
    for (const Prey* member : {p, q, r}) {
        EXPECT_EQ(member->group, 1);
        EXPECT_EQ(member->state, STATE_POLAR);
    }
    EXPECT_EQ(row(0)[HISTORY_GROUPS], 0.01f);
    EXPECT_EQ(row(0)[HISTORY_STRAGGLERS], 0.0f);
}

TEST_F(MeasuresTest, AMillingRingGivesMomentumOneAndPolarizationZero)
{
    // Four prey around the origin, heading counter-clockwise.
    Prey* e = addPrey(Vec2(100.0f, 0.0f), Vec2(0.0f, 1.0f));
    Prey* n = addPrey(Vec2(0.0f, 100.0f), Vec2(-1.0f, 0.0f));
    Prey* w = addPrey(Vec2(-100.0f, 0.0f), Vec2(0.0f, -1.0f));
    Prey* s = addPrey(Vec2(0.0f, -100.0f), Vec2(1.0f, 0.0f));
    link(e, n);
    link(n, w);
    link(w, s);
    link(s, e);
    for (Prey* p : world->prey)
        p->energy = 500.0f;
    run();
    EXPECT_EQ(world->centroid, Vec2(0.0f, 0.0f));
    // The four headings cancel to a zero sum. Each is at right angles to its prey's offset from
    // the centre, so each cross term is 1 and their mean is 1.
    EXPECT_EQ(world->preyPolarization, 0.0f);
    EXPECT_FLOAT_EQ(world->preyMomentum, 1.0f);
    EXPECT_EQ(world->avgPreyEnergy, 500.0f);
    EXPECT_EQ(world->avgPreyDensity, 2.0f);
    EXPECT_EQ(world->avgPreyNND, 50.0f);
    ASSERT_EQ(world->groupRecords.size(), 1u);
    EXPECT_FLOAT_EQ(world->groupRecords[0].momentum, 1.0f);
    EXPECT_EQ(e->state, STATE_MILLING);
    EXPECT_FLOAT_EQ(world->groupsMomentum, 1.0f);
    EXPECT_FLOAT_EQ(world->weightedMomentum, 1.0f);
    EXPECT_EQ(world->weightedPolarization, 0.0f);

    EXPECT_EQ(row(0)[HISTORY_POLARIZATION], 0.0f);
    EXPECT_FLOAT_EQ(row(0)[HISTORY_MOMENTUM], 1.0f);
    // The history holds the mean neighbour count divided by N - 1, the most a prey can have: 2 / 3
    // here.
    EXPECT_EQ(row(0)[HISTORY_DENSITY], 2.0f / 3.0f);
    EXPECT_EQ(row(0)[HISTORY_TARGET_GROUP], 0.0f);
    EXPECT_EQ(row(0)[HISTORY_TARGET_DISTANCE], 0.0f);
    // A momentum of exactly 1 counts in the last bin.
    EXPECT_EQ(world->polarizationMomentumHistogram[99][0][0], 1.0f);
    // The first index is the momentum bin and the second the polarization bin, so this ring falls
    // in [99][0].
    EXPECT_EQ(world->polarizationMomentumHistogram[99][0][1], 0.0f);

    // Turning the other way counts the same: the absolute value of the signed sum.
    for (Prey* p : world->prey)
        p->heading = -p->heading;
    // A new frame moves on to history row 1, while the histogram keeps its count and reaches 2 in
    // the same cell.
    world->frame = 1;
    run();
    EXPECT_FLOAT_EQ(world->preyMomentum, 1.0f);
    EXPECT_EQ(world->polarizationMomentumHistogram[99][0][0], 2.0f);
}

TEST_F(MeasuresTest, ADeadPreyBetweenTwoGroupsJoinsTheFirstAndKeepsThemApart)
{
    Prey* a = addPrey(Vec2(0.0f, 0.0f));
    Prey* d = addPrey(Vec2(150.0f, 0.0f), Vec2(0.0f, 1.0f), true);
    Prey* b = addPrey(Vec2(300.0f, 0.0f));
    Prey* c = addPrey(Vec2(450.0f, 0.0f));
    link(a, d);
    link(d, b);
    link(b, c);
    run();
    ASSERT_EQ(world->groupMembers.size(), 2u);
    // The search takes d in from a but does not go on through a dead prey, so b is not reached.
    // When b starts its own group, d is already taken.
    EXPECT_EQ(world->groupMembers[0], (std::vector<Prey*>{a, d}));
    EXPECT_EQ(world->groupMembers[1], (std::vector<Prey*>{b, c}));
    EXPECT_EQ(d->group, 1);
    ASSERT_EQ(world->groupRecords.size(), 2u);
    // The dead member counts in the size but not in the centroid's sum.
    EXPECT_EQ(world->groupRecords[0].size, 2);
    EXPECT_EQ(world->groupRecords[0].centroid, Vec2(0.0f, 0.0f));
    // Both members are alive, so this is the plain mean (300 + 450) / 2.
    EXPECT_EQ(world->groupRecords[1].centroid, Vec2(375.0f, 0.0f));
    // N is 4 with the dead prey, which is left out of the position sum only.
    EXPECT_EQ(world->centroid, Vec2(750.0f / 4.0f, 0.0f));
}

TEST_F(MeasuresTest, GlobalMomentumIsTakenAboutTheCentroidThatCountsTheDeadInItsDivisor)
{
    // The dead prey adds nothing to the position sum but counts in N, so the centroid is
    // (400, 200) / 3, not the living prey's (200, 100). Every heading is (0, 1): each cross
    // term is the x part of the unit offset.
    addPrey(Vec2(100.0f, 100.0f));
    addPrey(Vec2(300.0f, 100.0f));
    addPrey(Vec2(0.0f, 0.0f), Vec2(0.0f, 1.0f), true);
    run();
    const Vec2 c(400.0f / 3.0f, 200.0f / 3.0f);
    EXPECT_EQ(world->centroid, c);
    float sum = 0.0f;
    // The dead prey's position is in this list because its cross term counts in the momentum, even
    // though its position is left out of the centroid.
    for (const Vec2 position : {Vec2(100.0f, 100.0f), Vec2(300.0f, 100.0f), Vec2(0.0f, 0.0f)}) {
        const Vec2 d = position - c;
        sum += d.x / d.length();
    }
    // The terms are about -0.707, 0.981 and -0.894. Their sum is -0.621, and its absolute value
    // divided by 3 gives 0.207.
    EXPECT_NEAR(world->preyMomentum, std::fabs(sum) / 3.0f, 1e-6f);
    EXPECT_NEAR(world->preyMomentum, 0.2070f, 1e-4f);  // about (200, 100) it would be 0.298
}

TEST_F(MeasuresTest, ALivingPreyWhoseOnlyNeighbourIsTakenIsAStraggler)
{
    // Group 1 takes the dead prey D first; B, alone with D, forms group 2 of one.
    Prey* a = addPrey(Vec2(0.0f, 0.0f));
    Prey* d = addPrey(Vec2(150.0f, 0.0f), Vec2(0.0f, 1.0f), true);
    Prey* b = addPrey(Vec2(300.0f, 0.0f));
    link(a, d);
    link(d, b);
    run();
    // A link alone does not save a prey from being a straggler; the size of its group decides. B
    // finds D already taken and stays alone, so it has a member list but no record.
    EXPECT_EQ(b->group, 2);
    EXPECT_EQ(b->state, STATE_TRANSITION);
    EXPECT_EQ(world->groupMembers.size(), 2u);
    EXPECT_EQ(world->groupRecords.size(), 1u);
    EXPECT_EQ(row(0)[HISTORY_STRAGGLERS], 0.01f);
    EXPECT_EQ(row(0)[HISTORY_GROUPS], 0.01f);
    // Weighted sums divide by N - stragglers = 2.
    EXPECT_EQ(world->weightedPolarization, 1.0f);
}

TEST_F(MeasuresTest, ADeadPreyWithOnlyDeadNeighboursIsInNoGroupButCountsInN)
{
    Prey* dead1 = addPrey(Vec2(0.0f, 0.0f), Vec2(0.0f, 1.0f), true);
    Prey* dead2 = addPrey(Vec2(100.0f, 0.0f), Vec2(0.0f, 1.0f), true);
    Prey* alive = addPrey(Vec2(600.0f, 0.0f));
    link(dead1, dead2);
    dead1->energy = 0.0f;
    dead2->energy = 0.0f;
    alive->energy = 300.0f;
    run();
    // A dead prey can be taken into a living prey's group but does not start one. These two have
    // only each other, so nothing reaches them.
    EXPECT_EQ(dead1->group, -1);
    EXPECT_EQ(dead2->group, -1);
    EXPECT_EQ(world->groupMembers.size(), 1u);
    EXPECT_EQ(row(0)[HISTORY_STRAGGLERS], 0.01f);
    // All three prey are in the divisor: 300 / 3 for the energy and 600 / 3 for the centroid.
    EXPECT_EQ(world->avgPreyEnergy, 100.0f);
    EXPECT_EQ(world->centroid, Vec2(200.0f, 0.0f));
    // Neighbour counts of the dead are included: (1 + 1 + 0) / 3 is the mean, and N - 1 = 2 scales
    // it to 1/3.
    EXPECT_EQ(row(0)[HISTORY_DENSITY], (2.0f / 3.0f) / 2.0f);
}

TEST_F(MeasuresTest, ALivingPreyWithAFreshlyKilledNeighbourFormsAGroupOfTwo)
{
    Prey* alive = addPrey(Vec2(100.0f, 40.0f));
    Prey* killed = addPrey(Vec2(150.0f, 40.0f), Vec2(1.0f, 0.0f), true);
    link(alive, killed);
    run();
    // The killed neighbour still counts as a member, so the living prey gets a record instead of
    // being a straggler.
    ASSERT_EQ(world->groupRecords.size(), 1u);
    const GroupRecord& g = world->groupRecords[0];
    EXPECT_EQ(g.size, 2);
    EXPECT_EQ(g.centroid, Vec2(50.0f, 20.0f));  // half the living prey's position
    EXPECT_EQ(killed->group, 1);
    EXPECT_EQ(killed->state, alive->state);
}

TEST_F(MeasuresTest, RecordNumbersSkipTheStragglers)
{
    Prey* a = addPrey(Vec2(0.0f, 0.0f));
    Prey* b = addPrey(Vec2(100.0f, 0.0f));
    addPrey(Vec2(500.0f, 0.0f));  // alone: group 2
    Prey* c = addPrey(Vec2(900.0f, 0.0f));
    Prey* d = addPrey(Vec2(1000.0f, 0.0f));
    link(a, b);
    link(c, d);
    run();
    ASSERT_EQ(world->groupRecords.size(), 2u);
    EXPECT_EQ(world->groupRecords[0].id, 1);
    // The id is the group number counted over all groups, stragglers included, and so matches
    // Prey::group. It is not the position in groupRecords: the record at index 1 has id 3.
    EXPECT_EQ(world->groupRecords[1].id, 3);
    EXPECT_EQ(world->groupMembers.size(), 3u);
    EXPECT_EQ(c->group, 3);
}

TEST_F(MeasuresTest, PreyThatNeverSensedStayOutOfTheMeanNearestNeighbourDistance)
{
    Prey* a = addPrey(Vec2(0.0f, 0.0f));
    Prey* b = addPrey(Vec2(100.0f, 0.0f));
    a->nnd = 30.0f;
    // FLT_MAX marks a prey without a measured distance. Averaged in, it would swamp the 30 of the
    // other prey.
    b->nnd = FLT_MAX;
    run();
    EXPECT_EQ(world->avgPreyNND, 30.0f);
    a->nnd = FLT_MAX;
    run();
    // With no measured distance left, the mean has nothing to divide by and becomes NaN, not 0.
    EXPECT_TRUE(std::isnan(world->avgPreyNND));
}

TEST_F(MeasuresTest, AWorldWithoutPreyYieldsNaNAndLeavesTheHistogramAlone)
{
    run();
    // The means divide by a prey count of zero and give NaN, which is also what the history row
    // stores. The plain counts stay at 0.
    EXPECT_TRUE(std::isnan(world->centroid.x));
    EXPECT_TRUE(std::isnan(world->avgPreyEnergy));
    EXPECT_TRUE(std::isnan(world->preyPolarization));
    EXPECT_TRUE(std::isnan(world->preyMomentum));
    EXPECT_TRUE(world->groupMembers.empty());
    EXPECT_TRUE(world->groupRecords.empty());
    for (int column : {HISTORY_POLARIZATION, HISTORY_MOMENTUM, HISTORY_DENSITY})
        EXPECT_TRUE(std::isnan(row(0)[column])) << column;
    for (int column : {HISTORY_GROUPS, HISTORY_STRAGGLERS, HISTORY_TARGET_GROUP, HISTORY_TARGET_DISTANCE})
        EXPECT_EQ(row(0)[column], 0.0f) << column;
    // NaN changes neither running bound.
    EXPECT_EQ(world->measureMin[HISTORY_POLARIZATION], FLT_MAX);
    EXPECT_EQ(world->measureMax[HISTORY_POLARIZATION], -FLT_MAX);
    EXPECT_EQ(world->measureMin[HISTORY_GROUPS], 0.0f);
    float total = 0.0f;
    for (const auto& momentumRow : world->polarizationMomentumHistogram)
        for (const auto& cell : momentumRow)
            total += cell[0];
    EXPECT_EQ(total, 0.0f);
}

TEST_F(MeasuresTest, ASinglePreyHasNoMomentumAndNoBin)
{
    addPrey(Vec2(10.0f, 20.0f));
    run();
    EXPECT_EQ(world->preyPolarization, 1.0f);
    // The centroid is the prey's own position, so its offset has length zero and no direction. The
    // resulting NaN has no histogram bin, and the total below stays 0.
    EXPECT_TRUE(std::isnan(world->preyMomentum));
    EXPECT_TRUE(std::isnan(row(0)[HISTORY_DENSITY]));  // 0 / 0
    EXPECT_EQ(row(0)[HISTORY_STRAGGLERS], 0.01f);
    float total = 0.0f;
    for (const auto& momentumRow : world->polarizationMomentumHistogram)
        for (const auto& cell : momentumRow)
            total += cell[0];
    EXPECT_EQ(total, 0.0f);
}

TEST_F(MeasuresTest, FrameZeroResetsTheRunningBoundsAndLaterFramesOnlyExtendThem)
{
    addPrey(Vec2(0.0f, 0.0f), Vec2(0.0f, 1.0f));
    Prey* b = addPrey(Vec2(300.0f, 0.0f), Vec2(0.0f, 1.0f));
    world->measureMin[HISTORY_POLARIZATION] = -5.0f;  // stale values from before frame 0
    world->measureMax[HISTORY_POLARIZATION] = 5.0f;
    run();
    // Without the reset, the stale -5 would stay the minimum, since 1 is not below it.
    EXPECT_EQ(world->measureMin[HISTORY_POLARIZATION], 1.0f);
    EXPECT_EQ(world->measureMax[HISTORY_POLARIZATION], 1.0f);
    EXPECT_EQ(world->measureMin[HISTORY_STRAGGLERS], 0.02f);

    // Frame 100 overwrites row 0 and extends the bounds.
    b->heading = Vec2(1.0f, 0.0f);
    world->frame = 100;
    run();
    // The headings (0, 1) and (1, 0) add up to (1, 1), of length 1.414, so the polarization of the
    // two prey is about 0.707.
    const float tilted = Vec2(1.0f, 1.0f).length() / 2.0f;
    EXPECT_EQ(row(0)[HISTORY_POLARIZATION], tilted);
    EXPECT_EQ(world->measureMin[HISTORY_POLARIZATION], tilted);
    EXPECT_EQ(world->measureMax[HISTORY_POLARIZATION], 1.0f);

    // Frame 5400 writes row 0 again, without a reset.
    b->heading = Vec2(0.0f, 1.0f);
    world->frame = 5400;
    run();
    EXPECT_EQ(row(0)[HISTORY_POLARIZATION], 1.0f);
    // Frame 5400 shares row 0 with frame 0, but the reset depends on the frame and not on the row.
    // A reset here would have raised the minimum to 1.
    EXPECT_EQ(world->measureMin[HISTORY_POLARIZATION], tilted);
}

TEST_F(MeasuresTest, TheStepCountersAreClearedAndPredatorEnergyIsAveragedOverAllPredators)
{
    addPrey(Vec2(0.0f, 0.0f));
    addPrey(Vec2(300.0f, 0.0f));
    world->preyCollisions = 7;
    world->preyDeaths = 3;
    run();
    EXPECT_EQ(world->preyCollisions, 0);
    EXPECT_EQ(world->preyDeaths, 0);
    // Without predators the mean is 0, unlike the prey means, which turn to NaN for an empty
    // world.
    EXPECT_EQ(world->avgPredatorEnergy, 0.0f);

    // Both predators name a file that does not exist, so their messages are captured and dropped.
    testing::internal::CaptureStdout();
    Predator* hunting = new Predator("missing.kb", TARGET_NEAREST, false, -1.0f);
    Predator* waiting = new Predator("missing.kb", TARGET_HDAA, false, -1.0f);
    testing::internal::GetCapturedStdout();
    hunting->inactive = false;
    hunting->energy = 2400.0f;
    world->predators = {hunting, waiting};  // the world deletes them
    run();
    // The waiting predator counts with the energy it was built with: (2400 + 1800) / 2. Averaging
    // the hunting one alone would give 2400.
    EXPECT_EQ(world->avgPredatorEnergy, 2100.0f);
}

}  // namespace
