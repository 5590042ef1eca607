#pragma once
// Types and pure rules of the collective measures: the state of a group, the per-group record,
// the display switches stored in the world, and the indices of the measure history and of the
// polarization-momentum histogram. The World pass that fills them lives in WorldStatistics.cpp.

#include <cstdint>

#include "world/Vec2.h"

// Collective state of a group and of each of its prey.
enum CollectiveState : int32_t {
    STATE_TRANSITION = 0, // none of the patterns below; also every prey in no group of two or more
    STATE_SWARM = 1,      // polarization < 0.35 and momentum < 0.35
    STATE_MILLING = 2,    // polarization < 0.35 and momentum > 0.65
    STATE_POLAR = 3,      // polarization > 0.65 and momentum < 0.35
};

// Measures of one group of two or more prey in one step; freely copyable.
struct GroupRecord {
    int32_t id = 0;           // group number, 1-based; the Prey::group of its members
    int32_t size = 0;         // members, dead ones included; 2 or more
    Vec2 centroid;            // sum of the living members' positions / size (units)
    float momentum = 0;       // |sum of the members' cross terms| / size, 0 to 1
    float polarization = 0;   // |sum of the members' headings| / size, 0 to 1
    float avgDensity = 0;     // mean neighbourCount of the members
    float avgNND = 0;         // mean nnd of the members (units)
};

// Which centroid markers the world drawing adds.
enum CentroidMode : int32_t {
    CENTROID_NONE = 0,
    CENTROID_PREY = 1,
    CENTROID_GROUP = 2,
};

// How the world drawing colours the prey.
enum ColorCoding : int32_t {
    COLOR_NONE = 0,
    COLOR_RISK = 1,
    COLOR_GROUP = 2,
    COLOR_STATE = 3,
};

// Columns of one row of World::measureHistory.
enum HistoryColumn : int32_t {
    HISTORY_POLARIZATION = 0,    // preyPolarization
    HISTORY_MOMENTUM = 1,        // preyMomentum
    HISTORY_DENSITY = 2,         // avgPreyDensity / (N - 1)
    HISTORY_GROUPS = 3,          // groups / 100
    HISTORY_STRAGGLERS = 4,      // stragglers / 100
    HISTORY_TARGET_GROUP = 5,    // always 0
    HISTORY_TARGET_DISTANCE = 6, // always 0
};

// The state rule: strict single-precision comparisons with 0.35 and 0.65, so a value on a
// threshold, or a NaN, gives STATE_TRANSITION.
CollectiveState classifyCollectiveState(float polarization, float momentum);

// Row of the measure ring that the statistics pass of this frame writes.
int historyRow(int32_t frame);

// Histogram bin of a measure in [0, 1]: the integer part of 100 x value, limited to 0..99 so a
// value of 1.0 lands in bin 99. Returns -1 for NaN, which has no bin.
int histogramBin(float value);
