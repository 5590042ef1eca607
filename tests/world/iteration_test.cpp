// One whole iteration of the experiment, headless: a world of 100 prey from fixture
// knowledge bases, the four scheduled predators brought in and removed by the test at the
// application's frames, and the between-step invariants checked after every step.

#include <algorithm>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KbLayout.h"
#include "world/Predator.h"
#include "world/World.h"

namespace {

// Returns a description of the first broken invariant, or "" when the world is sound.
std::string brokenInvariant(const World& world, int stepsTaken)
{
    // A finished step must leave this counter back at zero. The checks run in order and return at
    // the first failure, so a message names one fault even when several hold.
    if (world.subFrame != 0)
        return "subFrame is " + std::to_string(world.subFrame);
    if (world.frame != stepsTaken)
        return "frame " + std::to_string(world.frame) + " after " + std::to_string(stepsTaken) + " steps";
    // Holds addresses only. A predator's target is looked up here without being dereferenced, so a
    // pointer to a deleted prey is reported instead of being read.
    std::set<const Prey*> living;
    for (size_t i = 0; i < world.prey.size(); ++i) {
        const Prey* p = world.prey[i];
        if (p->dead)
            return "dead prey " + std::to_string(p->id) + " still listed";
        // The comparison is strict, so two prey with the same id fail as well as two in the wrong
        // order.
        if (i > 0 && world.prey[i - 1]->id >= p->id)
            return "prey out of order at " + std::to_string(p->id);
        living.insert(p);
    }
    for (const Predator* predator : world.predators)
        if (predator->target != nullptr && living.count(predator->target) == 0)
            return "a predator targets a dead or deleted prey";
    // Written as a negated >= so that a NaN energy counts as broken too; energy < 0 would let it
    // pass.
    for (const Carcass* carcass : world.carcasses)
        if (!(carcass->energy >= 0.0f))
            return "carcass energy " + std::to_string(carcass->energy);
    return "";
}

TEST(WholeIterationTest, FourScheduledPredatorsAndTheInvariantsAfterEveryStep)
{
    // Must exist before the world, whose files are opened relative to the folder it changes into.
    // Being declared first, it is also destroyed last.
    KbLayout layout;
    layout.addPrey("kb/prey.kb", 1, 1, 100);
    layout.add("kb/predator.kb", "predator.kb");
    layout.add("kb/settings.kb", "settings.kb");

    // The capture stays open through the whole loop, so a controller that reports itself invalid
    // at any frame shows up in the comparison with "" below.
    testing::internal::CaptureStdout();
    std::unique_ptr<World> world = std::make_unique<World>(1, 0);
    ASSERT_EQ(world->prey.size(), 100u);
    for (const Prey* p : world->prey)
        ASSERT_TRUE(p->fuzzyEngine.valid);

    const int slots = static_cast<int>(evaluationPredatorList.size());
    int predatorIndex = 0;
    int steps = 0;
    std::vector<int> introduced;          // frames of the introductions
    std::vector<int> removed;             // frames of the removals
    std::vector<int> strategies;
    int framesWithATarget = 0;
    size_t preyAtStart = world->prey.size();
    size_t mostCarcasses = 0;

    // The bound is inclusive and frame starts at 0, so the loop takes one step more than
    // noOfEvaluationSteps.
    while (world->frame <= noOfEvaluationSteps) {
        world->step();
        ++steps;
        const std::string broken = brokenInvariant(*world, steps);
        ASSERT_EQ(broken, "") << "after step " << steps;

        for (const Predator* predator : world->predators)
            framesWithATarget += predator->target != nullptr;
        mostCarcasses = std::max(mostCarcasses, world->carcasses.size());

        // The application's schedule, by frame.
        const int frame = world->frame;
        if (predatorIndex < slots) {
            const int k = predatorIndex;
            // Slot k enters at (k + 2) * 900 and leaves at k * 900 + 2400, 600 frames later. Slot
            // 0 is present from 1800 to 2400 and slot 1 from 2700 to 3300, so the slots never
            // overlap.
            if (frame == (k + 2) * 900) {
                Predator* predator = new Predator("../kb/predator.kb", evaluationPredatorList[k], false, -1.0f);
                predator->inactive = false;
                predator->huntTimer = evaluationPredatorHuntDuration;
                world->predators.push_back(predator);
                introduced.push_back(frame);
                strategies.push_back(predator->strategy);
            }
            if (frame == k * 900 + 2400) {
                // The index moves on only at a removal. Until then the same slot is tested each
                // frame, first for its entry and then for its exit.
                predatorIndex = k + 1;
                // The list holds raw pointers, so each predator is deleted before the list is
                // cleared.
                for (Predator* predator : world->predators)
                    delete predator;
                world->predators.clear();
                removed.push_back(frame);
            }
        }
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    EXPECT_EQ(steps, noOfEvaluationSteps + 1);
    EXPECT_EQ(introduced, (std::vector<int>{1800, 2700, 3600, 4500}));
    EXPECT_EQ(removed, (std::vector<int>{2400, 3300, 4200, 5100}));
    EXPECT_EQ(strategies, (std::vector<int>{TARGET_NEAREST, TARGET_PERIPHERAL, TARGET_CENTRAL, TARGET_HDAA}));
    EXPECT_TRUE(world->predators.empty());
    EXPECT_GT(framesWithATarget, 0);
    EXPECT_LE(world->prey.size(), preyAtStart);
    std::cout << "prey left " << world->prey.size() << " of " << preyAtStart << ", most carcasses at once "
              << mostCarcasses << ", polarization " << world->preyPolarization << ", groups "
              << world->groupRecords.size() << "\n";
}

}  // namespace
