/*
 * Compares the text shown on the display with expected strings, and the numbers behind the measure
 * rows with values worked out from one history row. The free functions are checked on single
 * values, and DisplayStream on a run of calls that share one stream. The last test joins both
 * halves: measureRowValue scales a stored fraction back to a count, and numberText then writes it.
 */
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

// NaN cannot be compared with itself, but its text can. The float 4294967295 rounds to 2^32, which
// two digits show as 4.3e+09.
TEST(DisplayText, NanAndHugeDensityAreWrittenAsTheStreamDoes) {
    EXPECT_EQ(numberText(std::numeric_limits<float>::quiet_NaN()), "nan");
    EXPECT_EQ(numberText(4294967295.0f), "4.3e+09");
}

// The percentage as rounded to a whole number picks the precision: 99.5 rounds to 100 and is
// written with three digits, while 99.4 rounds to 99 and keeps two.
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
    // The full share must come first: if its three digits stayed set on the stream, the next calls
    // would give "100" and "0.123".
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

TEST(DisplayText, MeasureRowValuesFromTheNewestHistoryRow) {
    // polarization, momentum, density / (N - 1), groups / 100, stragglers / 100, 0, 0
    const float newest[7] = {0.98f, 0.29f, 0.5f, 0.02f, 0.03f, 0, 0};
    // k is the row on the display, which differs from the column in the history: row 0 reads
    // column 1 of newest, row 1 reads column 0.
    const struct { int k; size_t prey; HistoryColumn column; float value; } cases[] = {
        {0, 100, HISTORY_MOMENTUM, 0.29f},
        {1, 100, HISTORY_POLARIZATION, 0.98f},
        {2, 100, HISTORY_DENSITY, 49.5f},           // mean neighbours among the 99 others
        {2, 97, HISTORY_DENSITY, 48.0f},            // prey died this step: the count now, not the divisor
        {2, 0, HISTORY_DENSITY, 0.5f * 4294967295.0f},  // unsigned count less one
        {3, 100, HISTORY_STRAGGLERS, 3.0f},
        {4, 100, HISTORY_GROUPS, 2.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(measureRows[c.k].column, c.column) << c.k;
        EXPECT_FLOAT_EQ(measureRowValue(c.k, newest, c.prey), c.value) << c.k << " " << c.prey;
    }
    EXPECT_EQ(numberText(measureRowValue(3, newest, 100)), "3");
    const float allStragglers[7] = {0, 0, 0, 0, 1.0f, 0, 0};
    EXPECT_EQ(numberText(measureRowValue(3, allStragglers, 100)), "1e+02");
}
