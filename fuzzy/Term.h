#pragma once
// One linguistic term of a variable: its shape, its current degree and a copy of its variable's
// range and resolution (for sampling).

#include "fuzzy/MembershipFunction.h"

#include <cstdint>
#include <string>
#include <vector>

class Variable;

class Term {
public:
    std::string name;
    MembershipFunction shape;
    float activation;         // input term: degree of the last crisp value; output term: last strength
    std::string variableName; // "" until attached to a variable
    int32_t resolution;       // 0 until attached
    float min;                // 0 until attached
    float max;                // 1 until attached

    explicit Term(const std::string& name);

    // Copies the variable's name, range and resolution and samples the shape.
    void attach(const Variable& variable);

    // Replaces the shape (values as for MembershipFunction::set) and re-samples an attached term.
    template <typename... Values>
    void setShape(MembershipFunctionType type, Values... values)
    {
        setShapeValues(type, {static_cast<double>(values)...});
    }
    void setShapeValues(MembershipFunctionType type, const std::vector<double>& values);

    // Adds a piece-wise point (an existing x keeps its y); re-samples an attached term whatever the type.
    void addPoint(float x, float y);

    // Degree of x, stored in `activation`.
    Term& degree(float x);
};
