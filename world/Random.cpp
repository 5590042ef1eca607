#include "world/Random.h"

#include <memory>

std::atomic<int32_t> randomSeed{5489};

namespace {

// The engine sits alone in its cache line so that the worker threads' engines never
// share a line.
struct alignas(64) AlignedEngine {
    explicit AlignedEngine(uint32_t seed) : engine(seed) {}
    std::mt19937 engine;
};

// Kept for the life of the thread, across worlds and iterations; released when the thread
// ends, when nothing can draw from it any more.
thread_local std::unique_ptr<AlignedEngine> threadEngine;

}  // namespace

std::mt19937& threadRandomEngine()
{
    if (!threadEngine) {
        const int32_t seed = randomSeed.fetch_add(11);
        threadEngine = std::make_unique<AlignedEngine>(static_cast<uint32_t>(seed));
    }
    return threadEngine->engine;
}

int32_t randomInt(int32_t n)
{
    // Over the unsigned range, so that n = -1 spans all 2^32 values: one engine output.
    std::uniform_int_distribution<uint32_t> distribution(0u, static_cast<uint32_t>(n));
    return static_cast<int32_t>(distribution(threadRandomEngine()));
}

float unitFloat(uint32_t x)
{
    // The conversion to float rounds to nearest on purpose: it is what lets u reach 1.
    return static_cast<float>(x) / 4294967296.0f;
}

float randomFloat(float a, float b)
{
    const float u = unitFloat(static_cast<uint32_t>(threadRandomEngine()()));
    return u * (b - a) + a;
}
