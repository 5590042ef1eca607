/*
 * Binary float operators that share one pointer-based signature, so each fits FuzzyOperator.
 */
#include "fuzzy/FuzzyOperators.h"

float minimum(const float* a, const float* b)
{
    return *a < *b ? *a : *b;
}

float maximum(const float* a, const float* b)
{
    return *a > *b ? *a : *b;
}

float product(const float* a, const float* b)
{
    return *a * *b;
}

float probabilisticSum(const float* a, const float* b)
{
    // Inputs 0.5 and 0.5 give 1.0 - 0.25 = 0.75.
    const float sum = *a + *b;
    const float prod = *a * *b;
    return sum - prod;
}
