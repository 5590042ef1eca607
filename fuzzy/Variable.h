#pragma once
// A linguistic variable: a universe [min, max] with its terms, sampled at 2^resolution points.
// Inputs are fuzzified; outputs hold their rules and are defuzzified.

#include "fuzzy/FuzzyOperators.h"
#include "fuzzy/Rule.h"
#include "fuzzy/RuleBaseOptions.h"
#include "fuzzy/Term.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class Variable {
public:
    std::string name;
    std::map<std::string, Term> terms;
    std::vector<std::pair<Term*, float>> firedTerms; // working list of one evaluation; empty between
    std::vector<float> aggregate;                    // aggregated curve of the last evaluation
    float min;
    float max;
    int32_t resolution; // 2..16
    bool isInput;
    CompositionType compositionType;
    InferenceType inferenceType;
    DefuzzifierType defuzzifierType;
    FuzzyOperator andOperator; // minimum or product, by the composition code
    FuzzyOperator orOperator;  // always maximum
    std::multimap<int32_t, Rule> rules; // key: number of distinct antecedent clauses

    Variable(const std::string& name, float min, float max, int32_t resolution, bool isInput);

    void setRange(float min, float max);
    void setResolution(int32_t resolution);
    void setOperators(int32_t composition, int32_t inference, int32_t defuzzifier);
    void addTerm(Term term);
    void addRule(const Rule& rule);

    // Sets the degree of every term; a value outside [min, max] leaves the degrees as they were,
    // noInput sets them all to 0.
    Variable& fuzzify(float x);

    // Evaluates the rules of this output variable into a crisp value (centroid). Allocates
    // nothing once firedTerms and aggregate have grown to size.
    float defuzzify();
};
