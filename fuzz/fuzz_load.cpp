// Feeds arbitrary bytes to FuzzySystem::load as a knowledge base. A file that loads is then
// evaluated the way the animats use it: every variable fuzzified at a few crisp values and
// noInput, every variable that holds rules defuzzified; and loaded a second time into the same
// system, which must clear the first load before it reads.

#include "fuzzy/FuzzyOperators.h"
#include "fuzzy/FuzzySystem.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

static void evaluate(FuzzySystem& system)
{
    for (int round = 0; round < 3; ++round) {
        for (auto& entry : system.variables) {
            Variable& variable = entry.second;
            float x = noInput;
            if (round == 0)
                x = variable.min;
            else if (round == 1)
                x = variable.min + (variable.max - variable.min) * 0.37f;
            variable.fuzzify(x);
        }
        for (auto& entry : system.variables) {
            if (!entry.second.rules.empty())
                entry.second.defuzzify();
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    FuzzySystem system;
    std::istringstream first(text);
    system.valid = system.load(first);
    if (!system.valid)
        return 0;
    evaluate(system);
    std::istringstream second(text);
    system.valid = system.load(second);
    if (system.valid)
        evaluate(system);
    return 0;
}
