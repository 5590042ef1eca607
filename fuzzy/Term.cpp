/*
 * Evaluates membership curves in two ways: as samples over a variable's range and as an exact
 * degree at one point. Attaching a term copies the range and draws the samples, and later shape
 * edits redraw them. Degrees bypass the samples and use the shape's own formula; Variable::fuzzify
 * stores them in the activations that rules read in Variable::defuzzify, which scales the samples
 * of the consequent terms.
 */
#include "fuzzy/Term.h"

#include "fuzzy/Variable.h"

#include <cmath>
#include <iterator>

Term::Term(const std::string& name) : name(name), activation(0.0f), resolution(0), min(0.0f), max(1.0f) {}

void Term::attach(const Variable& variable)
{
    // The name doubles as the attached flag that the shape setters test. The copies do not follow
    // the variable by themselves: its range and resolution setters write them again.
    variableName = variable.name;
    resolution = variable.resolution;
    min = variable.min;
    max = variable.max;
    shape.sample(min, max, resolution);
}

void Term::setShapeValues(MembershipFunctionType type, const std::vector<double>& values)
{
    shape.set(type, values);
    if (!variableName.empty())
        shape.sample(min, max, resolution);
}

void Term::addPoint(float x, float y)
{
    if (shape.type == MF_PIECE_WISE)
        shape.points.emplace(x, y); // an x already present keeps its first y
    if (!variableName.empty())
        shape.sample(min, max, resolution);
}

namespace {

float gaussianDegree(float v)
{
    const float q = v * v;
    return static_cast<float>(std::exp(static_cast<double>(-q) * 0.5));
}

float pieceWiseDegree(const std::map<float, float>& points, float x)
{
    // First point not left of x. Points (0, 0) and (10, 1) with x = 4 give 1 / 10 * 4 + 0 = 0.4;
    // beyond either end point the degree is 0.
    const auto n = points.lower_bound(x);
    if (n == points.end())
        return 0.0f;
    if (n->first == x)
        return n->second;
    if (n == points.begin())
        return 0.0f;
    const auto p = std::prev(n);
    // Divide, then multiply: the degree keeps this order, unlike the sampled curve.
    return (n->second - p->second) / (n->first - p->first) * (x - p->first) + p->second;
}

} // namespace

Term& Term::degree(float x)
{
    // NaN fails every comparison and would reach the last formula of a case, so it is cleared
    // first, even for a term without a shape.
    if (std::isnan(x)) {
        activation = 0.0f;
        return *this;
    }
    const std::vector<float>& p = shape.params;
    switch (shape.type) {
    case MF_GAUSSIAN:
        activation = gaussianDegree((x - p[0]) / p[1]);
        break;
    case MF_TRIANGULAR: {
        const float a = p[0], b = p[1], c = p[2];
        // With ordered corners, testing the outside and the peak first keeps a vertical side (a ==
        // b or b == c) from dividing by zero.
        if (x < a || x > c)
            activation = 0.0f;
        else if (x == b)
            activation = 1.0f;
        else if (x < b)
            activation = (x - a) / (b - a);
        else
            activation = (x - c) / (b - c);
        break;
    }
    case MF_TRAPEZOIDAL: {
        const float a = p[0], b = p[1], c = p[2], d = p[3];
        if (x < a || x > d)
            activation = 0.0f;
        else if (b <= x && x <= c)
            activation = 1.0f;
        else if (x < b)
            activation = (x - a) / (b - a);
        else
            activation = (x - d) / (c - d);
        break;
    }
    case MF_PIECE_WISE:
        activation = pieceWiseDegree(shape.points, x);
        break;
    case MF_TFN: {
        // Here l and r are distances from the peak m, not positions: m = 5, l = 2, x = 4 gives -1
        // / 2 + 1 = 0.5.
        const float m = p[0], l = p[1], r = p[2];
        if (x < m - l || x > m + r)
            activation = 0.0f;
        else if (x == m)
            activation = 1.0f;
        else if (x < m)
            activation = (x - m) / l + 1.0f;
        else
            activation = 1.0f - (x - m) / r;
        break;
    }
    case MF_GFN: {
        const float m = p[0], l = p[1], r = p[2];
        if (x == m)
            activation = 1.0f;
        else
            activation = gaussianDegree(x < m ? (x - m) / l : (x - m) / r);
        break;
    }
    case MF_QFN: {
        const float m = p[0], l = p[1], r = p[2];
        if (x < m - l || x > m + r) {
            activation = 0.0f;
        } else if (x == m) {
            activation = 1.0f;
        } else {
            // Squaring drops the sign of the left side: m = 5, l = 2, x = 4 gives 1 - 0.25 = 0.75.
            const float v = x < m ? (x - m) / l : (x - m) / r;
            activation = 1.0f - v * v;
        }
        break;
    }
    case MF_EFN: {
        const float m = p[0], l = p[1], r = p[2];
        // No cut-off at m - l or m + r: with positive widths the degree there is exp(-1), about
        // 0.37.
        if (x == m)
            activation = 1.0f;
        else if (x < m)
            activation = static_cast<float>(std::exp(static_cast<double>((x - m) / l)));
        else
            activation = static_cast<float>(std::exp(-static_cast<double>((x - m) / r)));
        break;
    }
    default:
        break; // no shape: the degree stays as it was
    }
    return *this;
}
