/*
 * Pure index and state rules for the collective measures; no function here stores anything, so the
 * results depend on the arguments alone.
 */
#include "world/CollectiveMeasures.h"

#include <cmath>

#include "world/World.h"

CollectiveState classifyCollectiveState(float polarization, float momentum)
{
    CollectiveState state = STATE_TRANSITION;
    if (polarization < 0.35f) {
        if (momentum < 0.35f)
            state = STATE_SWARM;
        else if (momentum > 0.65f)
            state = STATE_MILLING;
    }
    if (polarization > 0.65f && momentum < 0.35f)
        state = STATE_POLAR;
    return state;
}

int historyRow(int32_t frame)
{
    // Rows are reused: frame measureHistoryLength maps to row 0 again.
    return frame % measureHistoryLength;
}

int histogramBin(float value)
{
    if (std::isnan(value))
        return -1;
    // Compared as floats before the conversion, so an infinite value cannot overflow it.
    const float scaled = 100.0f * value;
    // A value of 0.995 scales to about 99.5 and takes this return, as does 1.0.
    if (!(scaled < static_cast<float>(histogramBinCount - 1)))
        return histogramBinCount - 1;
    if (scaled < 0.0f)
        return 0;
    return static_cast<int>(scaled);
}
