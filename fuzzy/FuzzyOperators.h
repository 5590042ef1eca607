#pragma once
// The four fuzzy operators and the "nothing perceived" input value.

#include <limits>

typedef float (*FuzzyOperator)(const float* a, const float* b);

// Ties and NaN operands give b: only the strict comparison picks a.
float minimum(const float* a, const float* b);
float maximum(const float* a, const float* b);
float product(const float* a, const float* b);
float probabilisticSum(const float* a, const float* b); // (a + b) - a * b, each step in float

// Positive quiet NaN (0x7fc00000): fuzzifying it sets every degree of the variable to 0.
constexpr float noInput = std::numeric_limits<float>::quiet_NaN();
