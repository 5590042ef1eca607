/*
 * Sums the groups' state shares, so it must run exactly once per frame: a sum of 30 at frame 40
 * reads as 75 percent.
 */
#include "app/StateShares.h"

void accumulateStateShares(StateShares& shares, int32_t frame, const std::vector<GroupRecord>& records) {
    if (frame == 1) shares = {0, 0, 0, 0};
    if (frame < 1) return;
    for (const GroupRecord& g : records) {
        const CollectiveState s = classifyCollectiveState(g.polarization, g.momentum);
        shares[s] += 1.0f / static_cast<float>(records.size());
    }
}

float stateSharePercent(float share, int32_t frame) { return share / static_cast<float>(frame) * 100.0f; }
