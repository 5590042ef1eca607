// Loading a knowledge base: a shipped prey controller and the predator's, each read from its
// file as the animats' constructors do.

#include "bench/BenchMain.h"
#include "fuzzy/FuzzySystem.h"

#include <benchmark/benchmark.h>

namespace {

void loadBench(benchmark::State& state, const char* path)
{
    for (auto _ : state) {
        FuzzySystem system;
        if (!system.loadFile(path)) {
            state.SkipWithError((std::string("cannot load ") + path).c_str());
            return;
        }
        benchmark::DoNotOptimize(system.variables.size());
    }
}

void BM_LoadPreyKnowledgeBase(benchmark::State& state)
{
    loadBench(state, "../kb/generated/prey/EVO/1/e_1.kb");
}

void BM_LoadPredatorKnowledgeBase(benchmark::State& state)
{
    loadBench(state, "../kb/predator.kb");
}

} // namespace

BENCHMARK(BM_LoadPreyKnowledgeBase);
BENCHMARK(BM_LoadPredatorKnowledgeBase);
