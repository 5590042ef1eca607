#pragma once
// The head-up display's one piece of state kept between frames, the accumulated group state
// shares, as pure functions; BrindleApp::draw (Hud.cpp) keeps the shares and draws them.

#include "world/CollectiveMeasures.h"

#include <array>
#include <cstdint>
#include <vector>

// One sum per CollectiveState, in state order.
using StateShares = std::array<float, 4>;

// The display's per-frame update of the shares: cleared at frame 1 of every World, then every
// group record adds 1 / (number of records) to its state's sum, whatever the size of its group,
// so a frame with records adds 1 in total and a frame without records adds nothing.
void accumulateStateShares(StateShares& shares, int32_t frame, const std::vector<GroupRecord>& records);

// Percentage of the frames since the World's first step, the share summed over them.
float stateSharePercent(float share, int32_t frame);
