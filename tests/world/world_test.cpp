/*
 * Checks how a World is built and stepped: which controller file a prey reads, which random draws
 * construction makes, how risks are rescaled, and what a step does with dead prey, carcasses and
 * predator targets. Files are laid out first, since the World looks for them while it is built.
 * Seeded tests build on a new thread and replay its draws in the same order on a reference engine.
 * Step tests start from a world of 100 prey, set flags, energies or positions by hand and then
 * examine what step leaves behind.
 */
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "KbLayout.h"
#include "world/Predator.h"
#include "world/Random.h"
#include "world/World.h"

namespace {

constexpr float pi = 3.14159265358979323846f;

// The file index k of a prey path "../kb/generated/prey/EVO/<iteration>/e_<k>.kb".
int fileIndex(const Prey* p)
{
    const std::string& path = p->fuzzyEngine.path;
    // The 3 skips "/e_", and the other 3 below drops ".kb", so "/e_17.kb" yields 17. The path must
    // contain "/e_" and end in ".kb".
    const size_t start = path.rfind("/e_") + 3;
    return std::stoi(path.substr(start, path.size() - start - 3));
}

// Builds the world on a new thread whose engine is seeded with `seed`.
std::unique_ptr<World> buildSeeded(int32_t seed, int32_t iteration)
{
    // The seed takes effect because a thread creates its engine at its first use. Building on the
    // calling thread could continue an engine that already exists and ignore the seed.
    randomSeed.store(seed);
    std::unique_ptr<World> world;
    std::thread thread([&] { world = std::make_unique<World>(iteration, 7); });
    // The join has to come before the return, as the thread writes to the local pointer.
    thread.join();
    return world;
}

// Replays the three draws of a prey's construction on a reference engine.
void expectSpawnedFrom(std::mt19937& reference, const Prey* p)
{
    auto u = [&reference] { return static_cast<float>(static_cast<uint32_t>(reference())) / 4294967296.0f; };
    // The order matters: heading angle, position angle, then radius, one output each. Exact
    // equality below also depends on repeating the same float arithmetic.
    const float a1 = u() * (pi - -pi) + -pi;
    const float a2 = u() * (pi - -pi) + -pi;
    const float r = u() * 650.0f;
    EXPECT_EQ(p->heading, Vec2(std::sin(a1), std::cos(a1))) << p->id;
    EXPECT_EQ(p->position, Vec2(r * std::sin(a2), r * std::cos(a2))) << p->id;
}

TEST(WorldConstructionTest, EveryPreyReadsItsOwnFileWhenAllExist)
{
    KbLayout layout;
    layout.addPrey("probe.kb", 3, 1, 100);
    layout.add("kb/settings.kb", "settings.kb");
    const std::unique_ptr<World> world = buildSeeded(4242, 3);

    ASSERT_EQ(world->prey.size(), 100u);
    std::mt19937 reference(4242u);  // no draw for the choice of files
    // One reference engine runs through the prey in construction order at three outputs each. A
    // single additional draw would make the prey after it fail too.
    for (int i = 0; i < 100; ++i) {
        const Prey* p = world->prey[i];
        EXPECT_EQ(p->id, i + 1);
        EXPECT_EQ(p->fuzzyEngine.path, KbLayout::worldPreyPath(3, i + 1));
        EXPECT_TRUE(p->fuzzyEngine.valid);
        expectSpawnedFrom(reference, p);
    }
    EXPECT_EQ(world->iteration, 3);
    EXPECT_EQ(world->repetition, 7);
    EXPECT_EQ(world->frame, 0);
    EXPECT_EQ(world->subFrame, 0);
    EXPECT_TRUE(world->collisionsOff);
    EXPECT_TRUE(world->predatorsEnabled);
    EXPECT_FALSE(world->drawInteractions);
    EXPECT_EQ(world->centroidMode, CENTROID_NONE);
    EXPECT_EQ(world->colorCoding, COLOR_NONE);
    EXPECT_TRUE(world->carcasses.empty());
    EXPECT_TRUE(world->predators.empty());
    EXPECT_EQ(world->settings.path, "../kb/settings.kb");
    for (const auto& row : world->measureHistory)
        for (float v : row)
            EXPECT_EQ(v, 0.0f);
    for (const auto& row : world->polarizationMomentumHistogram)
        for (const auto& cell : row)
            EXPECT_TRUE(cell[0] == 0.0f && cell[1] == 0.0f);
}

TEST(WorldConstructionTest, MissingFilesAreReplacedByFilesThatExist)
{
    struct Case {
        const char* name;
        // Files are laid out for iteration 2, the same iteration the world is built with.
        std::vector<int> files;      // e_k.kb present in the iteration's folder
        int ownUpTo;                 // prey 1..ownUpTo read their own file
        std::set<int> replacements;  // every later prey reads one of these
    };
    std::vector<int> firstTen, gapAtFour, allButFirst;
    for (int k = 1; k <= 10; ++k) firstTen.push_back(k);
    // Files count from 1 up to the first gap. With 4 missing, files 5, 6 and 50 are not used, not
    // even by the prey with those ids.
    gapAtFour = {1, 2, 3, 5, 6, 50};
    for (int k = 2; k <= 100; ++k) allButFirst.push_back(k);
    const std::vector<Case> cases = {
        {"first ten", firstTen, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"gap at four", gapAtFour, 3, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        KbLayout layout;
        for (int k : c.files)
            layout.addPrey("probe.kb", 2, k, k);
        // Empty output means that no prey reported an invalid controller, so the replacements were
        // found during construction.
        testing::internal::CaptureStdout();
        World world(2, 1);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.name;
        ASSERT_EQ(world.prey.size(), 100u);
        for (const Prey* p : world.prey) {
            EXPECT_TRUE(p->fuzzyEngine.valid) << c.name << " prey " << p->id;
            if (p->id <= c.ownUpTo)
                EXPECT_EQ(fileIndex(p), p->id) << c.name;
            else
                EXPECT_EQ(c.replacements.count(fileIndex(p)), 1u) << c.name << " prey " << p->id;
        }
    }

    // A missing e_1.kb alone does not switch to drawn files; prey 1 gets a drawn one.
    KbLayout layout;
    for (int k : allButFirst)
        layout.addPrey("probe.kb", 2, k, k);
    testing::internal::CaptureStdout();
    World world(2, 1);
    const std::string output = testing::internal::GetCapturedStdout();
    // The index drawn for prey 1 lies between 1 and 100 and may hit the missing file again, so
    // both outcomes are accepted: no output, or the one message from prey 1.
    EXPECT_TRUE(output.empty() || output == "prey 1: Invalid fuzzyEngine\n") << output;
    for (const Prey* p : world.prey) {
        const int k = fileIndex(p);
        if (p->id == 1)
            EXPECT_TRUE(k >= 1 && k <= 100) << k;
        else
            EXPECT_EQ(k, p->id);
    }
}

TEST(WorldConstructionTest, DrawnIndicesInterleaveWithTheSpawnDraws)
{
    KbLayout layout;
    layout.addPrey("probe.kb", 5, 1, 10);
    const std::unique_ptr<World> world = buildSeeded(99, 5);
    std::mt19937 reference(99u);
    // The first ten prey use three outputs each. From prey 11 on, the draw of a file index comes
    // before those three, so index and spawn draws have to be replayed alternately.
    for (int i = 0; i < 100; ++i) {
        const Prey* p = world->prey[i];
        if (i >= 10) {
            // Prey 11 misses its file and switches; every later prey draws its first index
            // from the ten files found, and that file exists.
            std::uniform_int_distribution<uint32_t> found(0u, 9u);
            // The draw gives 0 to 9 while file numbers start at 1. The reference uses a
            // distribution of the standard library as well, because the mapping from engine
            // outputs to integers is left to the library.
            EXPECT_EQ(fileIndex(p), 1 + static_cast<int>(found(reference))) << p->id;
        }
        expectSpawnedFrom(reference, p);
    }
}

TEST(WorldConstructionTest, WithoutAnyFileEveryPreyReportsItselfAndStaysInTheWorld)
{
    KbLayout layout;  // no settings.kb either
    testing::internal::CaptureStdout();
    World world(1, 0);
    std::string expected;
    for (int i = 1; i <= 100; ++i)
        expected += "prey " + std::to_string(i) + ": Invalid fuzzyEngine\n";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);
    ASSERT_EQ(world.prey.size(), 100u);
    EXPECT_EQ(world.settings.path, "");
    for (const Prey* p : world.prey) {
        EXPECT_FALSE(p->fuzzyEngine.valid);
        // The path is kept although loading failed, so the index that was tried can still be read
        // from it.
        EXPECT_GE(fileIndex(p), 1);
        EXPECT_LE(fileIndex(p), 100);
    }
    // Stepping must cope with prey that have no controller; they swim straight on and none is
    // removed.
    world.step();
    EXPECT_EQ(world.frame, 1);
    EXPECT_EQ(world.prey.size(), 100u);
}

TEST(FormatStringTest, FillsTheConversionsInOrder)
{
    struct Case { const char* format; const char* text; int a; int b; std::string expected; };
    // Far longer than the other texts, to show that the result is sized by its content: 5000
    // characters and the digit 9 make 5001.
    const std::string longText(5000, 'a');
    const std::vector<Case> cases = {
        {"../kb/generated/prey/%s/%d/e_%d.kb", "EVO", 3, 17, "../kb/generated/prey/EVO/3/e_17.kb"},
        {"%s|%d|%d", "", -1, 2147483647, "|-1|2147483647"},
        {"no conversions", "x", 1, 2, "no conversions"},
        {"%s%d", longText.c_str(), 9, 0, longText + "9"},
    };
    for (const Case& c : cases) {
        const std::string result = formatString(c.format, c.text, c.a, c.b);
        EXPECT_EQ(result, c.expected) << c.format;
        // strlen stops at the first zero byte, so equal lengths show that none is counted in the
        // string.
        EXPECT_EQ(result.size(), std::strlen(result.c_str()));  // no terminator kept
    }
}

TEST(RiskNormalisationTest, RescalesBetweenTheLowestRiskAndTheHighestFromZero)
{
    // With lo the lowest and hi the highest risk, a risk becomes (risk - lo) / (hi - lo). In {2,
    // 4, 6} the 4 gives 2 / 4 = 0.5. In {-4, -2} hi stays at 0, so the -2 gives 2 / 4 = 0.5 and
    // nothing reaches 1. When hi equals lo the risks are left alone, which avoids a division by
    // zero.
    struct Case { std::vector<float> risks; std::vector<float> expected; };
    const float nan = NAN;
    const std::vector<Case> cases = {
        {{2, 4, 6}, {0, 0.5f, 1}},
        {{3, 3, 3}, {3, 3, 3}},            // no spread: unchanged
        {{0, 0}, {0, 0}},
        {{-4, -2}, {0, 0.5f}},             // the highest starts at 0
        {{1, 3, FLT_MAX}, {0, 1, (FLT_MAX - 1) / 2}},  // FLT_MAX left out of the bounds only
        {{2, nan, 4}, {0, nan, 1}},        // NaN changes neither bound
        {{}, {}},
    };
    for (const Case& c : cases) {
        // Owns the prey for the length of the case; the raw pointers passed to normalisePreyRisks
        // merely refer to them.
        std::vector<std::unique_ptr<Prey>> owners;
        std::vector<Prey*> prey;
        for (size_t i = 0; i < c.risks.size(); ++i) {
            owners.push_back(std::make_unique<Prey>(static_cast<int32_t>(i) + 1, KbLayout::fixture("probe.kb")));
            owners.back()->risk = c.risks[i];
            prey.push_back(owners.back().get());
        }
        normalisePreyRisks(prey);
        for (size_t i = 0; i < prey.size(); ++i) {
            // NaN never compares equal, not even to itself, so it needs a check of its own.
            if (std::isnan(c.expected[i]))
                EXPECT_TRUE(std::isnan(prey[i]->risk));
            else
                EXPECT_FLOAT_EQ(prey[i]->risk, c.expected[i]) << "case of " << c.risks.size() << ", prey " << i;
        }
    }
}

// A world of 100 prey at random places, each reading the file of its own id. Tests change only the
// prey they are about.
class WorldStepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        layout.addPrey("probe.kb", 1, 1, 100);
        world = std::make_unique<World>(1, 0);
    }
    // Finds a prey by id, because list positions shift when dead prey are removed. Returns null
    // once the prey has left the list.
    Prey* preyWithId(int32_t id) const
    {
        for (Prey* p : world->prey)
            if (p->id == id)
                return p;
        return nullptr;
    }

    // Declared before the world so that it is destroyed after it.
    KbLayout layout;
    std::unique_ptr<World> world;
};

TEST_F(WorldStepTest, EveryStepAdvancesTheFrameAndUpdatesEveryPrey)
{
    for (int n = 1; n <= 5; ++n) {
        world->step();
        EXPECT_EQ(world->frame, n);
        EXPECT_EQ(world->subFrame, 0);
        // nnd starts at FLT_MAX and an update leaves at most its root there, so a smaller value
        // proves that the update ran.
        for (const Prey* p : world->prey)
            ASSERT_LT(p->nnd, FLT_MAX) << "prey " << p->id << " was not updated";
    }
}

TEST_F(WorldStepTest, DeadPreyLeaveCarcassesInListOrder)
{
    Prey* killed = preyWithId(5);
    Prey* starved = preyWithId(7);
    Prey* struckAndStarved = preyWithId(9);
    killed->dead = true;              // as a predator's strike leaves it
    starved->energy = -1.0f;          // 0 after its move
    // A dead prey does not move, so its energy stays at -1. With no energy left it counts as
    // starved although it was struck: killed is false and the carcass starts with 120 rather than
    // 60.
    struckAndStarved->dead = true;
    struckAndStarved->energy = -1.0f;
    const Vec2 killedAt = killed->position;
    const Vec2 starvedAt = starved->position + starved->heading * 4.0f;  // it still moves

    world->step();

    ASSERT_EQ(world->carcasses.size(), 3u);
    struct Expected { Vec2 position; bool killed; float energy; };
    // The two Vec2() entries are placeholders: the loop compares killed and energy, and positions
    // are checked separately.
    const std::vector<Expected> expected = {
        {killedAt, true, 60.0f}, {Vec2(), false, 120.0f}, {Vec2(), false, 120.0f}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(world->carcasses[i]->killed, expected[i].killed) << i;
        EXPECT_EQ(world->carcasses[i]->energy, expected[i].energy) << i;
    }
    EXPECT_EQ(world->carcasses[0]->position, killedAt);
    // Beyond position, energy and killed, a carcass keeps what a new animat has.
    for (const Carcass* c : world->carcasses) {
        EXPECT_EQ(c->speed, 0.0f);
        EXPECT_EQ(c->heading, Vec2(0, 0));
        EXPECT_EQ(c->acceleration, Vec2(0, 0));
        EXPECT_FALSE(c->dead);
        EXPECT_TRUE(c->trail.empty());
        EXPECT_EQ(c->trailTimer, 0.0f);
        EXPECT_EQ(c->nnd, FLT_MAX);
        EXPECT_EQ(c->neighbourCount, 0);
        EXPECT_FALSE(c->fuzzyEngine.valid);
        EXPECT_TRUE(c->fuzzyEngine.variables.empty());
    }
    // Steering may bend the path before the move. The sharpest turn, 5.54 degrees over 4 units,
    // shifts the end point by about 0.39, which the tolerance of 0.5 covers.
    EXPECT_NEAR((world->carcasses[1]->position - starvedAt).length(), 0.0f, 0.5f);
    ASSERT_EQ(world->prey.size(), 97u);
    // Rising ids show that removing the dead keeps the order of the survivors.
    for (size_t i = 1; i < world->prey.size(); ++i)
        EXPECT_LT(world->prey[i - 1]->id, world->prey[i]->id);
    EXPECT_EQ(preyWithId(5), nullptr);
    EXPECT_EQ(world->preyDeaths, 0);  // counted during the step, cleared by its measures
}

TEST_F(WorldStepTest, CarcassesDecayAndVanishBelowZero)
{
    preyWithId(1)->dead = true;        // killed: 60 steps of decay
    preyWithId(2)->energy = -1.0f;     // starved: 120
    world->step();                     // step s
    ASSERT_EQ(world->carcasses.size(), 2u);
    // Entry i holds the number of carcasses after i + 1 further steps, so index 59 belongs to step
    // s + 60.
    std::vector<int> present;
    // A carcass loses 1 energy a step and goes only when it falls below 0. The killed one has 60 -
    // 60 = 0 after s + 60 and is still there; one step later it is at -1 and removed. The count of
    // steps runs just past the 121 the starved one needs.
    for (int step = 1; step <= 125; ++step) {
        world->step();                 // step s + step
        present.push_back(static_cast<int>(world->carcasses.size()));
        for (const Carcass* c : world->carcasses)
            ASSERT_GE(c->energy, 0.0f);
    }
    EXPECT_EQ(present[59], 2);   // after s + 60: the killed carcass's energy is 0
    EXPECT_EQ(present[60], 1);   // after s + 61: gone
    EXPECT_EQ(present[119], 1);  // after s + 120
    EXPECT_EQ(present[120], 0);  // after s + 121
}

TEST_F(WorldStepTest, TargetsOfDeadPreyAreDropped)
{
    auto makePredator = [this](Prey* target) {
        Predator* predator = new Predator(KbLayout::fixture("kb/predator.kb"), TARGET_NEAREST, false, -1.0f);
        predator->target = target;  // stays inactive: its update only counts down
        world->predators.push_back(predator);
        return predator;
    };
    Prey* victim = preyWithId(3);
    Prey* survivor = preyWithId(4);
    Predator* onVictim = makePredator(victim);
    Predator* onSurvivor = makePredator(survivor);
    victim->dead = true;
    world->step();
    // The prey is removed within the step, so a pointer kept here would refer to an animat no
    // longer in the list. An inactive predator chooses no target itself, so the null comes from
    // the clean-up.
    EXPECT_EQ(onVictim->target, nullptr);
    EXPECT_EQ(onSurvivor->target, survivor);
}

TEST_F(WorldStepTest, AWorldWithoutPreyKeepsStepping)
{
    for (Prey* p : world->prey)
        p->dead = true;
    world->step();
    EXPECT_TRUE(world->prey.empty());
    EXPECT_EQ(world->carcasses.size(), 100u);
    // These steps run on an empty prey list from the start, unlike the first, which began with 100
    // dead prey.
    world->step();
    world->step();
    EXPECT_EQ(world->frame, 3);
    // An average over no prey has no value, so the polarization is NaN and not 0.
    EXPECT_TRUE(std::isnan(world->preyPolarization));
}

TEST_F(WorldStepTest, TheStepCountsNoCollisionsAndNormalisesTheRisksItSensed)
{
    // Two prey 2 units apart would collide if the step counted collisions.
    Prey* a = preyWithId(1);
    Prey* b = preyWithId(2);
    b->position = a->position + Vec2(2, 0);
    // An active peripheral predator far outside the aquarium: it chooses nothing, and every
    // prey's risk is its peripherality until the step rescales them.
    Predator* predator = new Predator(KbLayout::fixture("kb/predator.kb"), TARGET_PERIPHERAL, false, -1.0f);
    predator->inactive = false;
    predator->position = Vec2(0, 5000);
    world->predators.push_back(predator);

    world->step();

    EXPECT_EQ(a->collisions, 0);
    EXPECT_EQ(b->collisions, 0);
    // One move gains 1; a counted collision would have taken 10.
    EXPECT_EQ(a->energy, startingPreyEnergy + 1.0f);
    ASSERT_EQ(world->prey.size(), 100u);
    // Rebuilds the bounds the way normalisePreyRisks finds them: the lowest starts at FLT_MAX, the
    // highest at 0.
    float lo = FLT_MAX;
    float hi = 0.0f;
    for (const Prey* p : world->prey) {
        if (p->peripherality == FLT_MAX)
            continue;  // no neighbour: out of the bounds, rescaled all the same
        lo = std::min(lo, p->peripherality);
        hi = std::max(hi, p->peripherality);
    }
    // Without a spread the risks would be left unscaled and the division below would be by zero.
    ASSERT_GT(hi - lo, 0.0f);
    // Rescaling changes risk but not peripherality, so the risk sensed in this step can still be
    // derived from it.
    for (const Prey* p : world->prey)
        EXPECT_EQ(p->risk, (p->peripherality - lo) / (hi - lo)) << "prey " << p->id;
}

}  // namespace
