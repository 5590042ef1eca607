#pragma once
// The three rule-base option codes of a knowledge base's rules header and of the option file.
// Only the composition code changes results; the other two are kept as read.

#include <cstdint>
#include <string>

enum CompositionType : int32_t {
    COMPOSITION_MAX_MIN = 0,  // "max-min": antecedents combined with minimum
    COMPOSITION_MAX_PROD = 1, // "max-prod": antecedents combined with product
};

enum InferenceType : int32_t {
    INFERENCE_MIN = 0,  // "min"
    INFERENCE_PROD = 1, // "prod"
};

enum DefuzzifierType : int32_t {
    DEFUZZIFIER_CENTROID = 0,       // "centroid"
    DEFUZZIFIER_CENTER_OF_SUMS = 1, // "center-of-sums"
};

// The words of the rules header and of the option file, matched exactly: true and the code for
// one of the two words of the option, false (code untouched) for anything else.
bool compositionFromWord(const std::string& word, CompositionType& code);
bool inferenceFromWord(const std::string& word, InferenceType& code);
bool defuzzifierFromWord(const std::string& word, DefuzzifierType& code);
