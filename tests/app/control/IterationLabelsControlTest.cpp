// The control variant (brindleVisControl): four titles in its table, "0 control" on show always.

#include <gtest/gtest.h>

#include "app/IterationLabels.h"

TEST(IterationLabelsControl, FourTitlesAndAlwaysZeroControl)
{
    std::map<int32_t, std::string> labels = makeIterationLabels();
    EXPECT_TRUE(isControlVariant());
    EXPECT_EQ(labels, (std::map<int32_t, std::string>{
                          {4, "4 swarming"}, {6, "6 milling"}, {10, "10 dynamic"}, {12, "12 polarized"}}));
    for (int32_t iteration : {1, 4, 12, 20, 21})
        EXPECT_EQ(iterationTitle(labels, iteration), "0 control") << iteration;
}
