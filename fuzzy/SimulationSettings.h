#pragma once
// The rule-base option file ("../kb/settings.kb"). Nothing evaluates these codes: every
// FuzzySystem takes its operators from its own knowledge base.

#include "fuzzy/RuleBaseOptions.h"

#include <string>

extern const std::string compositionTypeSection; // ".compositionType"
extern const std::string inferenceTypeSection;   // ".inferenceType"
extern const std::string defuzzifierTypeSection; // ".defuzzifierType"

class SimulationSettings {
public:
    std::string path; // of the last option file read to its end
    CompositionType compositionType = COMPOSITION_MAX_MIN;
    InferenceType inferenceType = INFERENCE_MIN;
    DefuzzifierType defuzzifierType = DEFUZZIFIER_CENTROID;

    // True when the file was read to its end; false when it does not open, a read fails or a
    // keyword line holds a word that is not accepted (codes read before stay, path unchanged).
    // Prints nothing.
    bool readSettingsFile(std::string path);
    bool readCompositionType(std::string line);
    bool readInferenceType(std::string line);
    bool readDefuzzifierType(std::string line);
};
