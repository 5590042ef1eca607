/*
 * Checks how the group records of each frame are summed into four state shares and turned into
 * percentages. accumulateStateShares adds to an array the caller owns, and stateSharePercent
 * divides a sum by the frame number, so frames must be passed in order starting at 1.
 */
#include "app/StateShares.h"

#include "app/DisplayText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Only polarization and momentum vary, as they decide the state; id and size are fillers.
GroupRecord record(float polarization, float momentum) {
    GroupRecord g;
    g.id = 1;
    g.size = 2;
    g.polarization = polarization;
    g.momentum = momentum;
    return g;
}

}  // namespace

// Each of the four records adds 1/4: three swarming ones give 75% and the polarized one 25%. The
// old fives must be gone, or the shares would pass 100%.
TEST(StateShares, FrameOneClearsAndOneFrameAddsUpToHundred) {
    StateShares shares = {5, 5, 5, 5};  // left over from the previous World
    const std::vector<GroupRecord> frame = {record(0.1f, 0.1f), record(0.2f, 0.2f), record(0.3f, 0.1f),
                                            record(0.9f, 0.1f)};
    accumulateStateShares(shares, 1, frame);
    EXPECT_EQ(stateShareText(stateSharePercent(shares[STATE_TRANSITION], 1)), "0%");
    EXPECT_EQ(stateShareText(stateSharePercent(shares[STATE_SWARM], 1)), "75%");
    EXPECT_EQ(stateShareText(stateSharePercent(shares[STATE_MILLING], 1)), "0%");
    EXPECT_EQ(stateShareText(stateSharePercent(shares[STATE_POLAR], 1)), "25%");
}

TEST(StateShares, EveryRecordCountsAlikeAndNanIsTransition) {
    StateShares shares = {0, 0, 0, 0};
    // Size 90 against 2: weighting by size would give far from the even halves expected below.
    GroupRecord big = record(0.1f, 0.9f);
    big.size = 90;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    accumulateStateShares(shares, 1, {big, record(nan, 0.1f)});
    EXPECT_FLOAT_EQ(shares[STATE_MILLING], 0.5f);
    EXPECT_FLOAT_EQ(shares[STATE_TRANSITION], 0.5f);
}

TEST(StateShares, FramesWithoutRecordsLowerEveryPercentage) {
    StateShares shares = {0, 0, 0, 0};
    accumulateStateShares(shares, 1, {record(0.9f, 0.1f)});
    accumulateStateShares(shares, 2, {record(0.9f, 0.1f)});
    EXPECT_EQ(stateShareText(stateSharePercent(shares[STATE_POLAR], 2)), "100%");
    accumulateStateShares(shares, 3, {});  // every prey a straggler
    EXPECT_FLOAT_EQ(shares[STATE_POLAR], 2.0f);
    // The sum stays at 2 while the frame count rises to 3, so 2 / 3 is shown as 67%.
    EXPECT_EQ(stateShareText(stateSharePercent(shares[STATE_POLAR], 3)), "67%");
    // A later frame without clearing keeps the sums of the earlier ones.
    accumulateStateShares(shares, 4, {record(0.1f, 0.1f)});
    EXPECT_FLOAT_EQ(shares[STATE_POLAR], 2.0f);
    EXPECT_FLOAT_EQ(shares[STATE_SWARM], 1.0f);
}

// Clearing belongs to frame 1 alone, so the shares must come back exactly as they went in.
TEST(StateShares, FrameZeroNeitherClearsNorAdds) {
    StateShares shares = {1, 2, 3, 4};
    accumulateStateShares(shares, 0, {record(0.1f, 0.1f)});
    EXPECT_EQ(shares, (StateShares{1, 2, 3, 4}));
}
