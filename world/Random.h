#pragma once
// Random numbers: one 32-bit Mersenne twister per thread, so the parallel prey update
// draws without a lock. Each engine is created on its thread's first draw, seeded from
// the shared randomSeed (which it advances by 11), and kept for the life of the program.

#include <atomic>
#include <cstdint>
#include <random>

// Seed of the next engine to be created: 5489 (the twister's default seed) until the
// application stores the clock in it at setup.
extern std::atomic<int32_t> randomSeed;

// The calling thread's engine, created on the first call of that thread.
std::mt19937& threadRandomEngine();

// n >= 0: uniform over 0..n, both included. n = -1: one raw 32-bit engine output.
int32_t randomInt(int32_t n);

// One 32-bit engine output as the canonical float in [0, 1]: x rounded to the nearest
// float, divided by 2^32. The rounding makes it exactly 1 for x from 2^32 - 128 up.
float unitFloat(uint32_t x);

// u * (b - a) + a with u = (one engine output as a float) / 2^32, so u lies in [0, 1]
// and the result can equal b (u rounds to 1 for the 128 largest outputs).
float randomFloat(float a, float b);
