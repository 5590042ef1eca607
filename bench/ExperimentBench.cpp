// The whole experiment without a window: per iteration a fresh World, 5401 updates of one step
// each, and the four scheduled predators brought in and removed at their frames, as the
// application's update does. range(0) is the number of iterations played (20 for the figure;
// 1 keeps the CTest run short).

#include "bench/BenchMain.h"
#include "world/Constants.h"
#include "world/Predator.h"
#include "world/World.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int32_t framesPerSlot = evaluationPredatorHuntDuration + evaluationPredatorRespawnDelay; // 900

// One iteration; returns the prey left at its end.
size_t playIteration(int32_t iteration)
{
    std::unique_ptr<World> world = std::make_unique<World>(iteration, iteration == 1 ? 0 : 1);
    world->colorCoding = COLOR_NONE;
    int32_t predatorIndex = 0;
    const int32_t predatorCount = static_cast<int32_t>(evaluationPredatorList.size());
    for (;;) {
        do
            world->step();
        while (world->subFrame != 0);
        const int32_t f = world->frame;
        if (predatorIndex < predatorCount) {
            const int32_t k = predatorIndex;
            if (f == (k + 2) * framesPerSlot) {
                Predator* predator = new Predator("../kb/predator.kb", evaluationPredatorList[k], false, -1.0f);
                predator->inactive = false;
                predator->huntTimer = evaluationPredatorHuntDuration;
                world->predators.push_back(predator);
            }
            if (f == k * framesPerSlot + evaluationPredatorIntroduction + evaluationPredatorHuntDuration) {
                predatorIndex = k + 1;
                for (Predator* predator : world->predators)
                    delete predator;
                world->predators.clear();
            }
        }
        if (f > noOfEvaluationSteps)
            return world->prey.size();
    }
}

void BM_Experiment(benchmark::State& state)
{
    const int32_t iterations = static_cast<int32_t>(state.range(0));
    size_t survivors = 0;
    for (auto _ : state) {
        survivors = 0;
        for (int32_t iteration = 1; iteration <= iterations; ++iteration)
            survivors += playIteration(iteration);
    }
    state.counters["updates"] = static_cast<double>(iterations) * (noOfEvaluationSteps + 1);
    state.counters["prey_left"] = static_cast<double>(survivors);
}

} // namespace

BENCHMARK(BM_Experiment)->ArgName("played")->Arg(1)->Arg(20)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
