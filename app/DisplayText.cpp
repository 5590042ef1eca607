/*
 * Turns the display's figures into text and holds the labels and scaling of its measure rows.
 * BrindleApp::draw makes one DisplayStream per frame and passes its figures through it, so each
 * method empties the text first and must leave the precision at 2 for the next. measureRowValue
 * looks up its column in measureRows, so label, sparkline and value of a row stay in step.
 */
#include "app/DisplayText.h"

#include <cmath>
#include <cstdint>

DisplayStream::DisplayStream() { stream.precision(2); }

std::string DisplayStream::number(float value) {
    stream.str("");
    stream << value;
    return stream.str();
}

std::string DisplayStream::integer(int value) {
    stream.str("");
    stream << value;
    return stream.str();
}

std::string DisplayStream::stateShare(float percent) {
    // Two digits would write 99.7 and 100 as "1e+02"; a share that rounds to 100 gets a third.
    const bool full = std::round(percent) == 100.0f;
    // Covers 99.5 up to just below 100.5: 99.7 becomes "99.7%" and 99.98 "100%", while 99.4 keeps
    // two digits and becomes "99%".
    if (full) stream.precision(3);
    stream.str("");
    stream << percent << "%";
    stream.precision(2);
    return stream.str();
}

std::string numberText(float value) { return DisplayStream().number(value); }

std::string stateShareText(float percent) { return DisplayStream().stateShare(percent); }

std::string strategyDescription(int strategy) {
    switch (strategy) {
    case 0: return "attack random prey individual";
    case 1: return "attack peripheral prey individual";
    case 2: return "attack nearest prey individual";
    case 3: return "attack central prey individual";
    case 4: return "attack high density area";
    case 5: return "disperse, attack peripheral prey individual";
    default: return "";
    }
}

const MeasureRow measureRows[5] = {
    {"Global momentum  ", HISTORY_MOMENTUM},
    {"Global polarization  ", HISTORY_POLARIZATION},
    {"Local density  ", HISTORY_DENSITY},
    {"Stragglers  ", HISTORY_STRAGGLERS},
    {"Groups  ", HISTORY_GROUPS},
};

float measureRowValue(int k, const float* newestRow, std::size_t preyCount) {
    const float entry = newestRow[measureRows[k].column];
    switch (measureRows[k].column) {
    // An entry of 0.05 with 101 prey shows 5.
    case HISTORY_DENSITY: return entry * static_cast<float>(static_cast<uint32_t>(preyCount) - 1u);
    case HISTORY_STRAGGLERS:
    case HISTORY_GROUPS: return entry * 100.0f;
    default: return entry;
    }
}
