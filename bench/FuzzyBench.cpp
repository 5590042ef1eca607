// Evaluation of a shipped prey controller (every input fuzzified, Hc defuzzified) at output
// resolutions 8 and 12, beside the same system built in fuzzylite 6 with the operators our
// engine applies: AND minimum (or product for max-prod), OR maximum, implication product,
// aggregation algebraic sum, centroid over the same number of samples. The fuzzylite rows report
// the largest difference of the two outputs over the same random inputs.
//
// Our engine takes the maximum over a run of consecutive rules with one consequent term before
// aggregating; fuzzylite aggregates every rule. So each run becomes one fuzzylite rule whose
// antecedent is the OR of the run's conjunctions, which gives the same fuzzy output set. The
// remaining difference is the centroid's sampling: ours takes 2^resolution points including both
// ends of the range, fuzzylite the midpoints of 2^resolution equal cells.

#include "bench/BenchMain.h"
#include "fuzzy/FuzzySystem.h"

#include <benchmark/benchmark.h>
#include <fl/Headers.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const char* const preyController = "../kb/generated/prey/EVO/1/e_1.kb";
const char* const inputNames[] = {"preyD", "preyP", "preyH", "predD", "predP", "predH", "aqD", "aqP", "aqH"};
constexpr int inputSetCount = 1024;

// Degree of a piece-wise term as our engine computes it for an input: 0 outside the points
// (fuzzylite's Discrete carries the end values on instead).
class PieceWiseDegree : public fl::Term {
public:
    std::vector<std::pair<fl::scalar, fl::scalar>> points;

    PieceWiseDegree(const std::string& name, const std::map<float, float>& from) : fl::Term(name)
    {
        for (const auto& p : from)
            points.emplace_back(p.first, p.second);
    }
    std::string className() const override { return "PieceWiseDegree"; }
    std::string parameters() const override { return ""; }
    void configure(const std::string&) override {}
    fl::Complexity complexity() const override { return fl::Complexity().comparison(4); }
    fl::scalar membership(fl::scalar x) const override
    {
        if (points.empty() || x < points.front().first || x > points.back().first)
            return 0;
        auto n = std::lower_bound(points.begin(), points.end(), std::make_pair(x, -HUGE_VAL));
        if (n->first == x)
            return n->second;
        auto p = n - 1;
        return (n->second - p->second) / (n->first - p->first) * (x - p->first) + p->second;
    }
    fl::Term* clone() const override { return new PieceWiseDegree(*this); }
};

fl::Term* toFuzzylite(const Term& term, bool input)
{
    const std::string name = fl::Op::validName(term.name);
    const std::vector<float>& p = term.shape.params;
    switch (term.shape.type) {
    case MF_GAUSSIAN:
        return new fl::Gaussian(name, p[0], p[1]);
    case MF_TRIANGULAR:
        return new fl::Triangle(name, p[0], p[1], p[2]);
    case MF_TRAPEZOIDAL:
        return new fl::Trapezoid(name, p[0], p[1], p[2], p[3]);
    case MF_TFN:
        if (input)
            return new fl::Triangle(name, p[0] - p[1], p[0], p[0] + p[2]);
        break; // an output tfn term samples to zero in our engine
    case MF_PIECE_WISE: {
        if (input)
            return new PieceWiseDegree(name, term.shape.points);
        std::vector<fl::Discrete::Pair> xy;
        for (const auto& point : term.shape.points)
            xy.emplace_back(point.first, point.second);
        return new fl::Discrete(name, xy);
    }
    default:
        break;
    }
    throw std::runtime_error("no fuzzylite counterpart for term " + term.name + " of shape "
                             + std::to_string(term.shape.type));
}

// The same system in fuzzylite, with `output` as its only output variable.
std::unique_ptr<fl::Engine> buildFuzzylite(FuzzySystem& system, const std::string& output)
{
    auto engine = std::make_unique<fl::Engine>("prey");
    for (auto& entry : system.variables) {
        const Variable& v = entry.second;
        if (!v.isInput)
            continue;
        auto* input = new fl::InputVariable(fl::Op::validName(v.name), v.min, v.max);
        for (const auto& t : v.terms)
            input->addTerm(toFuzzylite(t.second, true));
        engine->addInputVariable(input);
    }
    Variable& hc = system.variables.at(output);
    auto* out = new fl::OutputVariable(fl::Op::validName(hc.name), hc.min, hc.max);
    for (const auto& t : hc.terms)
        out->addTerm(toFuzzylite(t.second, false));
    out->setAggregation(new fl::AlgebraicSum);
    out->setDefuzzifier(new fl::Centroid(1 << hc.resolution));
    // Our engine answers the middle of the range when nothing fires.
    out->setDefaultValue(static_cast<float>((hc.max + hc.min) * 0.5));
    engine->addOutputVariable(out);

    auto* block = new fl::RuleBlock("rules");
    if (hc.compositionType == COMPOSITION_MAX_PROD)
        block->setConjunction(new fl::AlgebraicProduct);
    else
        block->setConjunction(new fl::Minimum);
    block->setDisjunction(new fl::Maximum);
    block->setImplication(new fl::AlgebraicProduct);
    block->setActivation(new fl::General);

    // Runs of consecutive rules (in evaluation order) that share a consequent term.
    std::vector<std::pair<const Term*, std::vector<std::string>>> runs;
    for (const auto& entry : hc.rules) {
        const Rule& rule = entry.second;
        std::string conjunction;
        for (const auto& clause : rule.antecedents) {
            if (!conjunction.empty())
                conjunction += " and ";
            conjunction += fl::Op::validName(clause.second.first->name) + " is "
                           + fl::Op::validName(clause.second.second->name);
        }
        if (runs.empty() || runs.back().first != rule.consequentTerm)
            runs.push_back({rule.consequentTerm, {}});
        runs.back().second.push_back("(" + conjunction + ")");
    }
    for (const auto& run : runs) {
        std::string text = "if ";
        for (size_t i = 0; i < run.second.size(); ++i)
            text += (i ? " or " : "") + run.second[i];
        text += " then " + fl::Op::validName(hc.name) + " is " + fl::Op::validName(run.first->name);
        block->addRule(fl::Rule::parse(text, engine.get()));
    }
    engine->addRuleBlock(block);
    std::string status;
    if (!engine->isReady(&status))
        throw std::runtime_error("fuzzylite engine not ready: " + status);
    return engine;
}

struct Controller {
    FuzzySystem system;
    std::vector<Variable*> inputs; // in the order of inputNames, those the controller has
    Variable* hc = nullptr;
    std::vector<std::vector<float>> inputSets; // inputSetCount rows, one value per input
    std::unique_ptr<fl::Engine> engine;
    std::vector<fl::InputVariable*> flInputs;
    fl::OutputVariable* flOutput = nullptr;
    std::string error;

    explicit Controller(int resolution)
    {
        if (!system.loadFile(preyController)) {
            error = std::string("cannot load ") + preyController;
            return;
        }
        auto hcEntry = system.variables.find("Hc");
        if (hcEntry == system.variables.end()) {
            error = "no Hc";
            return;
        }
        hc = &hcEntry->second;
        hc->setResolution(resolution);
        std::mt19937 random(12345);
        for (const char* name : inputNames) {
            auto v = system.variables.find(name);
            if (v != system.variables.end())
                inputs.push_back(&v->second);
        }
        inputSets.resize(inputSetCount);
        for (auto& row : inputSets) {
            for (const Variable* v : inputs)
                row.push_back(std::uniform_real_distribution<float>(v->min, v->max)(random));
        }
        try {
            engine = buildFuzzylite(system, "Hc");
        } catch (const std::exception& e) {
            error = e.what();
            return;
        }
        for (const Variable* v : inputs)
            flInputs.push_back(engine->getInputVariable(fl::Op::validName(v->name)));
        flOutput = engine->getOutputVariable("Hc");
    }

    float evaluate(const std::vector<float>& row)
    {
        for (size_t i = 0; i < inputs.size(); ++i)
            inputs[i]->fuzzify(row[i]);
        return hc->defuzzify();
    }

    double evaluateFuzzylite(const std::vector<float>& row)
    {
        for (size_t i = 0; i < flInputs.size(); ++i)
            flInputs[i]->setValue(row[i]);
        engine->process();
        return flOutput->getValue();
    }
};

void BM_BrindleEvaluate(benchmark::State& state)
{
    Controller controller(static_cast<int>(state.range(0)));
    if (!controller.hc) {
        state.SkipWithError(controller.error.c_str());
        return;
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(controller.evaluate(controller.inputSets[i]));
        i = (i + 1) % inputSetCount;
    }
    state.counters["rules"] = static_cast<double>(controller.hc->rules.size());
    state.counters["inputs"] = static_cast<double>(controller.inputs.size());
}

void BM_FuzzyliteEvaluate(benchmark::State& state)
{
    Controller controller(static_cast<int>(state.range(0)));
    if (!controller.engine) {
        state.SkipWithError(controller.error.c_str());
        return;
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(controller.evaluateFuzzylite(controller.inputSets[i]));
        i = (i + 1) % inputSetCount;
    }
    // Agreement over the same inputs, outside the timed loop.
    double largest = 0, sum = 0;
    for (const auto& row : controller.inputSets) {
        const double ours = controller.evaluate(row);
        const double theirs = controller.evaluateFuzzylite(row);
        const double difference = std::fabs(ours - theirs);
        largest = std::max(largest, std::isnan(difference) ? HUGE_VAL : difference);
        sum += difference;
    }
    state.counters["max_diff"] = largest;
    state.counters["mean_diff"] = sum / inputSetCount;
    state.counters["range"] = controller.hc->max - controller.hc->min;
}

} // namespace

BENCHMARK(BM_BrindleEvaluate)->Arg(8)->Arg(12);
BENCHMARK(BM_FuzzyliteEvaluate)->Arg(8)->Arg(12);

static BenchRatio ratio8("fuzzylite / ours, resolution 8", "BM_FuzzyliteEvaluate/8", "BM_BrindleEvaluate/8");
static BenchRatio ratio12("fuzzylite / ours, resolution 12", "BM_FuzzyliteEvaluate/12", "BM_BrindleEvaluate/12");
