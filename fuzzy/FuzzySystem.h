#pragma once
// A fuzzy rule-based system read from one knowledge-base file.

#include "fuzzy/RuleBaseOptions.h"
#include "fuzzy/Rule.h"
#include "fuzzy/Variable.h"

#include <cstdint>
#include <istream>
#include <map>
#include <string>
#include <vector>

// Section keywords of the knowledge-base format.
extern const std::string versionSection;   // ".version"
extern const std::string variablesSection; // ".fuzzyvariables"
extern const std::string rulesSection;     // ".fuzzyrules"

class FuzzySystem {
public:
    CompositionType compositionType; // of the last rules header read
    InferenceType inferenceType;
    DefuzzifierType defuzzifierType;
    std::map<std::string, Variable> variables; // node-based: rules point into it
    std::vector<Variable> inputs;               // copies taken while reading; unused afterwards
    std::vector<Variable> outputs;
    std::multimap<std::string, Rule> rules;     // by consequent variable name; unused afterwards
    bool valid;
    std::string version;
    std::string path;

    FuzzySystem();
    // Rules point into `variables`, so a system is never copied.
    FuzzySystem(const FuzzySystem&) = delete;
    FuzzySystem& operator=(const FuzzySystem&) = delete;

    // Empties everything read from a file; the three codes stay.
    void clear();

    // Reads the knowledge base at path; returns the new `valid`. Prints nothing.
    bool loadFile(std::string path);
    bool load(std::istream& stream);
    bool readVariables(std::istream& stream, const std::string& line);
    bool readTerms(Variable& variable, int32_t count, std::istream& stream);
    bool readRules(std::istream& stream, const std::string& line);
};
