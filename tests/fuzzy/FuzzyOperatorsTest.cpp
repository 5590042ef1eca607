/*
 * Pins down the fuzzy operators, which take their operands by address, and the NaN that stands for
 * a missing input. Exact results matter here, including which operand wins a tie.
 */
#include "fuzzy/FuzzyOperators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

// The bits are compared because a NaN is unequal even to itself.
TEST(NoInput, IsThePositiveQuietNaN)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &noInput, sizeof bits);
    EXPECT_EQ(bits, 0x7fc00000u);
}

// With NaN every comparison is false, so the second operand is returned. As 0 == -0, the sign bit
// is what tells tied operands apart.
TEST(FuzzyOperators, TiesAndNaNGiveTheSecondOperand)
{
    const float zero = 0.0f, negZero = -0.0f, half = 0.5f, nan = noInput;
    EXPECT_TRUE(std::signbit(minimum(&zero, &negZero))); // tie: b
    EXPECT_FALSE(std::signbit(minimum(&negZero, &zero)));
    EXPECT_TRUE(std::signbit(maximum(&zero, &negZero)));
    EXPECT_EQ(maximum(&nan, &half), 0.5f);
    EXPECT_TRUE(std::isnan(maximum(&half, &nan)));
    EXPECT_EQ(minimum(&nan, &half), 0.5f);
    EXPECT_TRUE(std::isnan(minimum(&half, &nan)));
}

TEST(FuzzyOperators, ValuesAndAlgebraicProperties)
{
    const float values[] = {0.0f, 0.1f, 0.2f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f};
    const float one = 1.0f, zero = 0.0f;
    for (float a : values) {
        EXPECT_EQ(minimum(&a, &one), a);
        EXPECT_EQ(maximum(&a, &zero), a);
        EXPECT_EQ(product(&a, &one), a);
        EXPECT_EQ(probabilisticSum(&zero, &a), a);
        EXPECT_EQ(probabilisticSum(&a, &zero), a);
        for (float b : values) {
            EXPECT_EQ(minimum(&a, &b), minimum(&b, &a));
            EXPECT_EQ(maximum(&a, &b), maximum(&b, &a));
            EXPECT_EQ(product(&a, &b), product(&b, &a));
            EXPECT_EQ(probabilisticSum(&a, &b), probabilisticSum(&b, &a));
            const float s = probabilisticSum(&a, &b);
            // a + b - a * b is rounded, so it may fall a hair below the larger operand.
            EXPECT_GE(s, maximum(&a, &b) - 1e-6f);
            EXPECT_LE(s, 1.0f);
        }
    }
    const float half = 0.5f, two = 2.0f, three = 3.0f;
    EXPECT_EQ(probabilisticSum(&half, &half), 0.75f);
    // Operands above 1 are multiplied as they are, with no clamping.
    EXPECT_EQ(product(&two, &three), 6.0f);
}
