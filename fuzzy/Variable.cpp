#include "fuzzy/Variable.h"

#include <algorithm>
#include <cmath>
#include <cstring>

Variable::Variable(const std::string& name, float min, float max, int32_t resolution, bool isInput)
    : name(name), min(0.0f), max(1.0f), resolution(2), isInput(false), compositionType(COMPOSITION_MAX_MIN),
      inferenceType(INFERENCE_MIN), defuzzifierType(DEFUZZIFIER_CENTROID), andOperator(minimum), orOperator(maximum)
{
    setRange(min, max);
    setResolution(resolution);
    this->isInput = isInput;
}

void Variable::setRange(float newMin, float newMax)
{
    min = newMin;
    max = newMax;
    for (auto& entry : terms) {
        entry.second.min = min;
        entry.second.max = max;
        entry.second.shape.sample(min, max, resolution);
    }
}

void Variable::setResolution(int32_t r)
{
    resolution = std::max(2, std::min(r, 16));
    for (auto& entry : terms) {
        entry.second.resolution = resolution;
        entry.second.shape.sample(min, max, resolution);
    }
}

void Variable::setOperators(int32_t composition, int32_t inference, int32_t defuzzifier)
{
    compositionType = static_cast<CompositionType>(composition);
    inferenceType = static_cast<InferenceType>(inference);
    defuzzifierType = static_cast<DefuzzifierType>(defuzzifier);
    if (composition == COMPOSITION_MAX_MIN)
        andOperator = minimum;
    else if (composition == COMPOSITION_MAX_PROD)
        andOperator = product;
}

void Variable::addTerm(Term term)
{
    term.attach(*this);
    const std::string key = term.name;
    terms.erase(key); // the last term of a name wins
    terms.emplace(key, std::move(term));
}

void Variable::addRule(const Rule& rule)
{
    // A multimap inserts after the rules already under this key.
    rules.emplace(static_cast<int32_t>(rule.antecedents.size()), rule);
}

Variable& Variable::fuzzify(float x)
{
    // Out of range keeps the last degrees; NaN fails both tests and clears them in Term::degree.
    if (min > x || x > max)
        return *this;
    for (auto& entry : terms)
        entry.second.degree(x);
    return *this;
}

namespace {

// aggregate[i] := probabilisticSum(aggregate[i], curve[i] x strength) for i in [begin, end), wherever
// the scaled sample is not 0 (a NaN counts as not 0). Four lanes at a time without branches, with
// the same float operations in the same order as the scalar form, so the results are identical.
void aggregateScaled(float* aggregate, const float* curve, float strength, size_t begin, size_t end)
{
    typedef float Lanes __attribute__((vector_size(16)));
    size_t i = begin;
    for (; i + 4 <= end; i += 4) {
        Lanes s, a;
        std::memcpy(&s, curve + i, sizeof s);
        std::memcpy(&a, aggregate + i, sizeof a);
        const Lanes c = s * strength;
        const Lanes sum = (a + c) - a * c;
        const Lanes result = c != 0.0f ? sum : a;
        std::memcpy(aggregate + i, &result, sizeof result);
    }
    for (; i < end; ++i) {
        const float c = curve[i] * strength;
        if (c != 0.0f) {
            const float a = aggregate[i];
            aggregate[i] = (a + c) - a * c;
        }
    }
}

} // namespace

float Variable::defuzzify()
{
    if (rules.empty())
        return 0.0f;
    const int32_t n = 1 << resolution;

    // Rule strengths: one entry per run of consecutive rules that share a consequent term.
    firedTerms.clear();
    Term* current = rules.begin()->second.consequentTerm;
    float g = 0.0f;
    for (const auto& entry : rules) {
        const Rule& rule = entry.second;
        if (rule.consequentTerm != current) {
            firedTerms.emplace_back(current, g);
            current = rule.consequentTerm;
            g = 0.0f;
        }
        float s = 1.0f;
        for (const auto& clause : rule.antecedents)
            s = andOperator(&clause.second.second->activation, &s);
        g = orOperator(&s, &g);
    }
    firedTerms.emplace_back(current, g);

    // Product implication, probabilistic-sum aggregation. assign keeps the capacity.
    aggregate.assign(static_cast<size_t>(n), 0.0f);
    size_t touchedBegin = aggregate.size(); // outside [touchedBegin, touchedEnd) it stays all 0
    size_t touchedEnd = 0;
    for (const auto& fired : firedTerms) {
        Term* term = fired.first;
        const float strength = fired.second;
        term->activation = strength;
        const MembershipFunction& shape = term->shape;
        const size_t count = std::min(aggregate.size(), shape.samples.size());
        size_t begin = 0;
        size_t end = count;
        // A finite strength scales finite zero samples to exactly 0, which adds nothing: only the
        // span of non-zero samples is aggregated, and nothing at all for a strength of 0.
        if (shape.samplesFinite && std::isfinite(strength)) {
            if (strength == 0.0f)
                continue;
            begin = std::min<size_t>(shape.nonZeroBegin, count);
            end = std::min<size_t>(shape.nonZeroEnd, count);
        }
        if (begin >= end)
            continue;
        aggregateScaled(aggregate.data(), shape.samples.data(), strength, begin, end);
        touchedBegin = std::min(touchedBegin, begin);
        touchedEnd = std::max(touchedEnd, end);
    }

    // Discrete centroid over the sample indices; both sums in double, in index order.
    double sum = 0.0;
    double total = 0.0;
    // A zero sample adds exactly nothing to either sum (neither sum can be -0, as both start at
    // +0), and narrow consequent terms leave most samples at zero, so those are passed over.
    for (size_t i = touchedBegin; i < touchedEnd; ++i) {
        const float value = aggregate[i];
        if (value == 0.0f)
            continue;
        const float weighted = static_cast<float>(i) * value;
        sum += static_cast<double>(weighted);
        total += static_cast<double>(value);
    }
    const double q = sum / total;
    firedTerms.clear();
    const float span = max - min;
    const float y = static_cast<float>(q / static_cast<double>(n - 1) * static_cast<double>(span) + static_cast<double>(min));
    if (std::isnan(y)) {
        // Nothing contributed: the middle of the range.
        const float both = max + min;
        return static_cast<float>(static_cast<double>(both) * 0.5);
    }
    return y;
}
