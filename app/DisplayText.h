#pragma once
// Texts of the head-up display: numbers as a standard output string stream with two significant
// digits writes them, the state-row percentages, and the predator row's strategy texts.

#include "world/CollectiveMeasures.h"

#include <cstddef>
#include <sstream>
#include <string>

// One stream serves a whole frame of the display; every text empties it and writes into it.
struct DisplayStream {
    std::ostringstream stream;
    DisplayStream();
    std::string number(float value);        // precision 2: 0.12345 -> "0.12", 100 -> "1e+02"
    std::string integer(int value);         // plain decimal
    std::string stateShare(float percent);  // precision 3 when it rounds to 100, then "%"
};

// Convenience forms on a fresh stream; the same texts as DisplayStream writes.
std::string numberText(float value);
std::string stateShareText(float percent);

// Value of the "Predator  " row for the first predator's strategy; empty for a strategy without
// a description (TARGET_TFS and anything out of range, which the schedule never brings in).
std::string strategyDescription(int strategy);

// The five measure rows, k = 0 (bottom) to 4: the label and the history column the sparkline
// plots (raw entries, no factor).
struct MeasureRow {
    const char* label;
    HistoryColumn column;
};
extern const MeasureRow measureRows[5];

// Value shown in measure row k from the newest history row: density times (prey count - 1), which
// undoes the division the statistics made, with the count at drawing time formed in unsigned
// 32-bit arithmetic (an empty prey list gives 4294967295); stragglers and groups x 100, as counts.
float measureRowValue(int k, const float* newestRow, std::size_t preyCount);
