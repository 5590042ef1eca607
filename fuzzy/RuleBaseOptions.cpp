/*
 * Maps option words to enum codes; the three public functions differ only in the word pair they
 * hand to one template.
 */
#include "fuzzy/RuleBaseOptions.h"

namespace {

// The word order must match the enum values: "max-prod" is passed second and so becomes 1,
// COMPOSITION_MAX_PROD.
template <typename Code>
bool fromWord(const std::string& word, const char* word0, const char* word1, Code& code)
{
    if (word == word0)
        code = static_cast<Code>(0);
    else if (word == word1)
        code = static_cast<Code>(1);
    else
        return false;
    return true;
}

} // namespace

bool compositionFromWord(const std::string& word, CompositionType& code)
{
    return fromWord(word, "max-min", "max-prod", code);
}

bool inferenceFromWord(const std::string& word, InferenceType& code)
{
    return fromWord(word, "min", "prod", code);
}

bool defuzzifierFromWord(const std::string& word, DefuzzifierType& code)
{
    return fromWord(word, "centroid", "center-of-sums", code);
}
