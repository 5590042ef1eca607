#include "fuzzy/Variable.h"

#include <algorithm>
#include <cmath>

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
    for (const auto& fired : firedTerms) {
        Term* term = fired.first;
        const float strength = fired.second;
        term->activation = strength;
        const std::vector<float>& samples = term->shape.samples;
        const size_t count = std::min(aggregate.size(), samples.size());
        for (size_t i = 0; i < count; ++i) {
            const float c = samples[i] * strength;
            if (c != 0.0f) { // NaN counts as not 0
                const float a = aggregate[i];
                aggregate[i] = (a + c) - a * c;
            }
        }
    }

    // Discrete centroid over the sample indices; both sums in double, in index order.
    double sum = 0.0;
    double total = 0.0;
    for (int32_t i = 0; i < n; ++i) {
        const float weighted = static_cast<float>(i) * aggregate[i];
        sum += static_cast<double>(weighted);
        total += static_cast<double>(aggregate[i]);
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
