// The experiment's title table (brindleVis); the control variant's is tested in control/.

#include <gtest/gtest.h>

#include "app/IterationLabels.h"

TEST(IterationLabels, ExperimentTableHasTwentyTitles)
{
    const std::map<int32_t, std::string> labels = makeIterationLabels();
    EXPECT_FALSE(isControlVariant());
    EXPECT_EQ(labels.size(), 20u);  // 21 pairs, 6 written twice
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {1, "1 dynamic"},   {2, "2 polarized"},  {4, "4 swarming"}, {6, "6 milling"},
        {10, "10 dynamic"}, {11, "11 polarized"}, {13, "13 milling"}, {20, "20 polarized"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(labels.at(c.first), c.second) << c.first;
}

TEST(IterationLabels, TitleLookupFallsBackToTheNumber)
{
    std::map<int32_t, std::string> labels = makeIterationLabels();
    EXPECT_EQ(iterationTitle(labels, 3), "3 dynamic");
    // 21 (shown after the last iteration) and 0 are not in the table: the lookup inserts an
    // empty title and the number is shown instead.
    EXPECT_EQ(iterationTitle(labels, 21), "21");
    EXPECT_EQ(iterationTitle(labels, 0), "0");
    EXPECT_EQ(labels.count(21), 1u);
    EXPECT_EQ(labels.at(21), "");
}
