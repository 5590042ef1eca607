#include "app/IterationLabels.h"

#include <utility>
#include <vector>

namespace {

using LabelPair = std::pair<const int32_t, std::string>;

#ifdef BRINDLE_CONTROL
const bool controlVariant = true;
// The control runs keep the four titles they were built with; the display replaces every title by
// "0 control" anyway.
const std::vector<LabelPair> labelPairs = {
    {12, "12 polarized"},
    {10, "10 dynamic"},
    {6, "6 milling"},
    {4, "4 swarming"},
};
#else
const bool controlVariant = false;
// 21 pairs: 6 is written twice with the same title; the map keeps the first.
const std::vector<LabelPair> labelPairs = {
    {1, "1 dynamic"},     {2, "2 polarized"},   {3, "3 dynamic"},     {4, "4 swarming"},
    {5, "5 milling"},     {6, "6 milling"},     {6, "6 milling"},     {7, "7 milling"},
    {8, "8 milling"},     {9, "9 milling"},     {10, "10 dynamic"},   {11, "11 polarized"},
    {12, "12 polarized"}, {13, "13 milling"},   {14, "14 milling"},   {15, "15 milling"},
    {16, "16 milling"},   {17, "17 polarized"}, {18, "18 milling"},   {19, "19 milling"},
    {20, "20 polarized"},
};
#endif

}  // namespace

std::map<int32_t, std::string> makeIterationLabels()
{
    // Range construction inserts pair by pair, so a repeated number keeps its first title.
    return std::map<int32_t, std::string>(labelPairs.begin(), labelPairs.end());
}

std::string iterationTitle(std::map<int32_t, std::string>& labels, int32_t iteration)
{
    std::string title = labels[iteration];
    if (title.empty())
        title = std::to_string(iteration);
    if (controlVariant)
        title = "0 control";
    return title;
}

bool isControlVariant()
{
    return controlVariant;
}
