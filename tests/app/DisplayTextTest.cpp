#include "app/DisplayText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(DisplayText, NumbersHaveTwoSignificantDigits) {
    const struct { float value; const char* text; } cases[] = {
        {0.12345f, "0.12"},
        {0.5f, "0.5"},
        {12.7f, "13"},
        {0.0f, "0"},
        {100.0f, "1e+02"},   // all 100 prey stragglers
        {0.995f, "1"},       // the float nearest 0.995 lies just above it
        {99.0f, "99"},
        {0.00005f, "5e-05"},
        {-0.25f, "-0.25"},
    };
    for (const auto& c : cases) EXPECT_EQ(numberText(c.value), c.text) << c.value;
}

TEST(DisplayText, NanAndHugeDensityAreWrittenAsTheStreamDoes) {
    EXPECT_EQ(numberText(std::numeric_limits<float>::quiet_NaN()), "nan");
    EXPECT_EQ(numberText(4294967295.0f), "4.3e+09");
}

TEST(DisplayText, StateSharesSwitchToThreeDigitsOnlyNearHundred) {
    const struct { float percent; const char* text; } cases[] = {
        {100.0f, "100%"},
        {99.7f, "99.7%"},
        {99.5f, "99.5%"},   // rounds half away from zero to 100
        {99.4f, "99%"},
        {37.25f, "37%"},
        {0.0f, "0%"},
        {75.0f, "75%"},
    };
    for (const auto& c : cases) EXPECT_EQ(stateShareText(c.percent), c.text) << c.percent;
}

TEST(DisplayText, OneStreamKeepsPrecisionTwoAfterAFullShare) {
    DisplayStream s;
    EXPECT_EQ(s.stateShare(100.0f), "100%");
    EXPECT_EQ(s.number(100.0f), "1e+02");
    EXPECT_EQ(s.integer(5400), "5400");
    EXPECT_EQ(s.number(0.12345f), "0.12");
}

TEST(DisplayText, StrategyDescriptions) {
    EXPECT_EQ(strategyDescription(2), "attack nearest prey individual");
    EXPECT_EQ(strategyDescription(1), "attack peripheral prey individual");
    EXPECT_EQ(strategyDescription(3), "attack central prey individual");
    EXPECT_EQ(strategyDescription(4), "attack high density area");
    EXPECT_EQ(strategyDescription(5), "disperse, attack peripheral prey individual");
    EXPECT_EQ(strategyDescription(6), "");
}
