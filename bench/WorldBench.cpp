// World::step with 100 prey and an active predator, with the parallel prey phase spread over all
// cores, over 8, and run serially (a one-thread arena runs the same parallel for-each on the
// calling thread alone); the prey phase by itself, parallel against a plain loop over
// Prey::update; and the growth of a step with the prey count (prey records added to the world's
// list beyond the 100), where the all-pairs neighbour scan comes to dominate.

#include "bench/BenchMain.h"
#include "world/Constants.h"
#include "world/Predator.h"
#include "world/Prey.h"
#include "world/World.h"

#include <benchmark/benchmark.h>
#include <tbb/global_control.h>
#include <tbb/parallel_for_each.h>
#include <tbb/task_arena.h>

#include <memory>
#include <string>
#include <thread>

namespace {

constexpr int32_t stepsPerWorld = 600; // a fresh world after one hunt's length keeps ~100 prey

std::string preyPath(int32_t number)
{
    return formatString("../kb/generated/prey/%s/%d/e_%d.kb", EVOLVED_PREY, 1, (number - 1) % noOfPreyAnimats + 1);
}

// A world of iteration 1 with `count` prey and one active predator of the nearest strategy,
// which is switched on again whenever a strike has ended its hunt.
struct HuntScene {
    std::unique_ptr<World> world;
    Predator* predator = nullptr;
    int32_t count;

    explicit HuntScene(int32_t count) : count(count) { rebuild(); }

    void rebuild()
    {
        world = std::make_unique<World>(1, 1);
        for (int32_t id = noOfPreyAnimats + 1; id <= count; ++id)
            world->prey.push_back(new Prey(id, preyPath(id)));
        predator = new Predator("../kb/predator.kb", TARGET_NEAREST, false, -1.0f);
        predator->inactive = false;
        predator->huntTimer = evaluationPredatorHuntDuration;
        world->predators.push_back(predator); // the world deletes it
    }

    bool usable() const { return world->prey.size() == static_cast<size_t>(count) && world->prey.front()->fuzzyEngine.valid; }

    void keepHunting()
    {
        if (predator->inactive) {
            predator->inactive = false;
            predator->huntTimer = evaluationPredatorHuntDuration;
        }
    }
};

void runSteps(benchmark::State& state, HuntScene& scene, tbb::task_arena* arena)
{
    for (auto _ : state) {
        if (arena)
            arena->execute([&] { scene.world->step(); });
        else
            scene.world->step();
        scene.keepHunting();
        if (scene.world->frame >= stepsPerWorld) {
            state.PauseTiming();
            scene.rebuild();
            state.ResumeTiming();
        }
    }
    state.counters["prey"] = static_cast<double>(scene.world->prey.size());
}

// range(0): worker threads of the prey phase; 0 for every core.
void BM_WorldStep(benchmark::State& state)
{
    HuntScene scene(noOfPreyAnimats);
    if (!scene.usable()) {
        state.SkipWithError("the shipped prey knowledge bases of iteration 1 do not load");
        return;
    }
    const int threads = static_cast<int>(state.range(0));
    std::unique_ptr<tbb::task_arena> arena;
    if (threads > 0)
        arena = std::make_unique<tbb::task_arena>(threads);
    runSteps(state, scene, arena.get());
    state.counters["threads"] = threads > 0 ? threads : tbb::this_task_arena::max_concurrency();
}

// The prey phase alone, on unchanging positions: range(0) 1 is a plain loop, 0 the parallel
// for-each over every core.
void BM_PreyUpdatePhase(benchmark::State& state)
{
    HuntScene scene(noOfPreyAnimats);
    if (!scene.usable()) {
        state.SkipWithError("the shipped prey knowledge bases of iteration 1 do not load");
        return;
    }
    World& world = *scene.world;
    const bool collisionsOn = !world.collisionsOff;
    const bool serial = state.range(0) == 1;
    for (auto _ : state) {
        if (serial) {
            for (Prey* p : world.prey)
                p->update(world, collisionsOn);
        } else {
            tbb::parallel_for_each(world.prey.begin(), world.prey.end(),
                                   [&](Prey* p) { p->update(world, collisionsOn); });
        }
    }
}

// range(0): prey in the world.
void BM_WorldStepGrowth(benchmark::State& state)
{
    HuntScene scene(static_cast<int32_t>(state.range(0)));
    if (!scene.usable()) {
        state.SkipWithError("the shipped prey knowledge bases of iteration 1 do not load");
        return;
    }
    runSteps(state, scene, nullptr);
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_WorldStep)->ArgName("threads")->Arg(1)->Arg(8)->Arg(0)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PreyUpdatePhase)->ArgName("serial")->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldStepGrowth)
    ->ArgName("prey")
    ->Arg(100)
    ->Arg(400)
    ->Arg(1600)
    ->Arg(6400)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

static BenchRatio stepSerial("step: serial / all cores", "BM_WorldStep/threads:1/real_time", "BM_WorldStep/threads:0/real_time");
static BenchRatio stepEight("step: serial / 8 threads", "BM_WorldStep/threads:1/real_time", "BM_WorldStep/threads:8/real_time");
static BenchRatio phaseSerial("prey phase: serial loop / parallel", "BM_PreyUpdatePhase/serial:1/real_time", "BM_PreyUpdatePhase/serial:0/real_time");
static BenchRatio grow400("step: 400 / 100 prey", "BM_WorldStepGrowth/prey:400/real_time", "BM_WorldStepGrowth/prey:100/real_time");
static BenchRatio grow1600("step: 1600 / 400 prey", "BM_WorldStepGrowth/prey:1600/real_time", "BM_WorldStepGrowth/prey:400/real_time");
static BenchRatio grow6400("step: 6400 / 1600 prey", "BM_WorldStepGrowth/prey:6400/real_time", "BM_WorldStepGrowth/prey:1600/real_time");
