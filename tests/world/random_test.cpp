/*
 * Checks the random draws of the simulation and a few of its constants. Each thread has its own
 * engine, seeded from the shared counter randomSeed when it is created, so most tests draw on a
 * fresh thread and compare with a std::mt19937 given the same seed. They rely on no other thread
 * creating an engine in the meantime, as that would advance the counter.
 */
#include <cstdint>
#include <random>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "world/Colors.h"
#include "world/Constants.h"
#include "world/Random.h"

namespace {

// Runs f on a fresh thread, so that it creates a new engine of its own.
template <typename F>
void onNewThread(F f)
{
    // Joining before the return lets f capture the caller's locals by reference and makes its
    // results visible to the caller.
    std::thread thread(f);
    thread.join();
}

TEST(RandomTest, EachNewThreadEngineTakesTheSeedAndAdvancesItByEleven)
{
    const int32_t s = randomSeed.load();
    uint32_t first = 0;
    uint32_t second = 0;
    onNewThread([&] { first = static_cast<uint32_t>(threadRandomEngine()()); });
    onNewThread([&] { second = static_cast<uint32_t>(threadRandomEngine()()); });
    EXPECT_EQ(randomSeed.load(), s + 22);
    EXPECT_EQ(first, static_cast<uint32_t>(std::mt19937(static_cast<uint32_t>(s))()));
    EXPECT_EQ(second, static_cast<uint32_t>(std::mt19937(static_cast<uint32_t>(s + 11))()));
}

TEST(RandomTest, AThreadKeepsItsEngine)
{
    onNewThread([] {
        // Fetched before the seed is read, because creating the engine advances randomSeed.
        std::mt19937* engine = &threadRandomEngine();
        const int32_t s = randomSeed.load();
        randomFloat(0.0f, 1.0f);
        randomInt(5);
        EXPECT_EQ(&threadRandomEngine(), engine);
        EXPECT_EQ(randomSeed.load(), s);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(engine) % 64, 0u);
    });
}

TEST(RandomTest, TheDefaultSeedGivesTheReferenceSequence)
{
    // 4123659995 is the 10000th output of MT19937 from its default seed 5489.
    const int32_t saved = randomSeed.exchange(5489);
    onNewThread([] {
        std::mt19937& engine = threadRandomEngine();
        engine.discard(9999);
        EXPECT_EQ(engine(), 4123659995u);
    });
    // Restores the counter as if the engine had been seeded from the saved value, including its
    // advance of 11.
    randomSeed.store(saved + 11);
}

TEST(RandomTest, DrawsReplayTheEngineOutputs)
{
    // Read before the thread starts, since the new engine takes this value and moves the counter
    // on.
    const int32_t seed = randomSeed.load();
    onNewThread([seed] {
        // Both engines must stay in step: one extra or missing output would shift the comparisons
        // that follow.
        std::mt19937 reference(static_cast<uint32_t>(seed));
        // randomFloat: one output, u * (b - a) + a
        const float pi = 3.14159265358979323846f;
        const float angle = randomFloat(-pi, pi);
        const float u = static_cast<float>(static_cast<uint32_t>(reference())) / 4294967296.0f;
        EXPECT_EQ(angle, u * 6.2831855f - 3.1415927f);
        // randomInt(-1): one raw output
        EXPECT_EQ(randomInt(-1), static_cast<int32_t>(static_cast<uint32_t>(reference())));
        // randomInt(n >= 0): the standard uniform distribution of 32-bit signed integers
        std::uniform_int_distribution<int32_t> dist(0, 99);
        for (int i = 0; i < 100; ++i)
            EXPECT_EQ(randomInt(99), dist(reference));
        std::uniform_int_distribution<int32_t> wide(0, 2147483646);
        EXPECT_EQ(randomInt(2147483646), wide(reference));
    });
}

TEST(RandomTest, UnitFloatReachesOneForTheLargestOutputs)
{
    // Floats just below 2^32 are 256 apart. 2^32 - 129 is nearer to 2^32 - 256 and rounds down,
    // while 2^32 - 128 lies halfway and goes to the even neighbour 2^32.
    struct Case { uint32_t x; float u; };
    const std::vector<Case> cases = {
        {0u, 0.0f},
        {2147483648u, 0.5f},
        {4294967295u - 128u, 4294967040.0f / 4294967296.0f},  // 2^32 - 129 still rounds down
        {4294967296u - 128u, 1.0f},                           // the tie rounds to 2^32
        {4294967295u, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(unitFloat(c.x), c.u) << c.x;
}

TEST(RandomTest, RangesOfTheDraws)
{
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(randomInt(0), 0);
        EXPECT_EQ(randomFloat(2.5f, 2.5f), 2.5f);
        const float r = randomFloat(0.0f, 650.0f);
        EXPECT_GE(r, 0.0f);
        // The upper bound is inclusive because the unit float can reach 1.
        EXPECT_LE(r, 650.0f);
    }
    int counts[4] = {0, 0, 0, 0};
    const int draws = 40000;
    for (int i = 0; i < draws; ++i) {
        const int32_t v = randomInt(3);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 3);
        counts[v] += 1;
    }
    for (int c : counts)
        EXPECT_NEAR(c, draws / 4, 600);  // more than 6 standard deviations
}

TEST(ConstantsTest, IterationLengthAndColourComponents)
{
    EXPECT_EQ(noOfEvaluationSteps, 5400);
    // The tables are flat with three components per colour, so a component sits at row * 3 +
    // component; 0.74509805 is 190 / 255.
    EXPECT_EQ(colorScale[3 * 3 + 0], 0.74509805f);
    EXPECT_EQ(colorScale[3 * 3 + 1], 0.74509805f);
    EXPECT_EQ(colorScale[3 * 3 + 2], 0.74509805f);
    EXPECT_EQ(groupColors[8 * 3 + 2], 108.0f / 255.0f);
}

}  // namespace
