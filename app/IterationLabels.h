#pragma once
// Titles of the iterations on the head-up display. The program is built in two variants that
// differ only here: the experiment's own titles, and the control variant (compiled with
// BRINDLE_CONTROL) whose title always reads "0 control".

#include <cstdint>
#include <map>
#include <string>

// The title table of this build's variant, as a map from the iteration number to its title.
// The table is written as (number, title) pairs; a number written twice keeps its first title.
std::map<int32_t, std::string> makeIterationLabels();

// The title shown for an iteration: looks the number up in labels with an insert-on-miss lookup
// (so a missing number leaves an empty entry behind), gives the number in decimal when the text is
// empty, and in the control variant replaces whatever was found by "0 control".
std::string iterationTitle(std::map<int32_t, std::string>& labels, int32_t iteration);

// True in the control variant.
bool isControlVariant();
