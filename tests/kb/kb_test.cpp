// The shipped experiment data: every knowledge base in kb/ must load, declare what the
// animats bind, accept every value they feed it, and steer the right way in the situations
// that decide survival (walls, predators, a neighbour too close) and the hunt.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fuzzy/FuzzyOperators.h"
#include "fuzzy/FuzzySystem.h"
#include "fuzzy/SimulationSettings.h"

namespace {

const std::string kbDir = BRINDLE_KB_DIR;
constexpr int iterations = 20;
constexpr int preyPerIteration = 100;

std::string preyPath(int iteration, int n) {
    return kbDir + "/generated/prey/EVO/" + std::to_string(iteration) + "/e_" +
           std::to_string(n) + ".kb";
}

// An input the animat feeds, with the range of values it can take.
struct InputSpec {
    const char* name;
    float lo;
    float hi;
};

const std::vector<InputSpec> preyInputs = {
    {"preyD", 0, 1}, {"preyP", -1, 1}, {"preyH", -1, 1}, {"predD", 0, 1},
    {"predP", -1, 1}, {"predH", -1, 1}, {"aqD", 0, 1}, {"aqP", -1, 1},
};
const InputSpec aqHInput = {"aqH", -0.5f, 0.5f};
const std::vector<InputSpec> predatorInputs = {{"preyD", 0, 1}, {"preyP", -1, 1}, {"preyH", -1, 1}};

// Checks that the input exists, is an input with terms, and covers the values it is fed:
// a value outside its range would be ignored and leave stale degrees behind.
void expectInput(const FuzzySystem& fs, const InputSpec& in, const std::string& file) {
    auto it = fs.variables.find(in.name);
    ASSERT_NE(it, fs.variables.end()) << file << ": no variable " << in.name;
    const Variable& v = it->second;
    EXPECT_TRUE(v.isInput) << file << ": " << in.name << " is not an input";
    EXPECT_FALSE(v.terms.empty()) << file << ": " << in.name << " has no terms";
    EXPECT_LE(v.min, in.lo) << file << ": " << in.name;
    EXPECT_GE(v.max, in.hi) << file << ": " << in.name;
}

void expectOutput(const FuzzySystem& fs, const std::string& file) {
    auto it = fs.variables.find("Hc");
    ASSERT_NE(it, fs.variables.end()) << file << ": no variable Hc";
    EXPECT_FALSE(it->second.isInput) << file << ": Hc is not an output";
    EXPECT_FALSE(it->second.rules.empty()) << file << ": Hc has no rules";
}

// Feeds the given inputs (every other input of the system gets noInput) and returns Hc.
struct Stimulus {
    const char* name;
    float value;
};

float turn(FuzzySystem& fs, const std::vector<Stimulus>& given) {
    for (auto& [name, v] : fs.variables) {
        if (v.isInput) v.fuzzify(noInput);
    }
    for (const Stimulus& s : given) fs.variables.at(s.name).fuzzify(s.value);
    return fs.variables.at("Hc").defuzzify();
}

}  // namespace

TEST(SettingsFile, AllThreeOptionLinesAreAccepted) {
    SimulationSettings settings;
    ASSERT_TRUE(settings.readSettingsFile(kbDir + "/settings.kb"));
    EXPECT_EQ(settings.compositionType, COMPOSITION_MAX_PROD);
    EXPECT_EQ(settings.inferenceType, INFERENCE_PROD);
    EXPECT_EQ(settings.defuzzifierType, DEFUZZIFIER_CENTROID);
}

TEST(PredatorKnowledgeBase, LoadsAndBindsItsVariables) {
    const std::string file = kbDir + "/predator.kb";
    FuzzySystem fs;
    ASSERT_TRUE(fs.loadFile(file));
    for (const InputSpec& in : predatorInputs) expectInput(fs, in, file);
    expectOutput(fs, file);
}

// A positive bearing is counter-clockwise and a positive Hc turns counter-clockwise: the
// predator turns towards its target, hard when it lies well off its heading.
TEST(PredatorKnowledgeBase, TurnsTowardsTheTarget) {
    FuzzySystem fs;
    ASSERT_TRUE(fs.loadFile(kbDir + "/predator.kb"));
    struct Case {
        float preyD, preyP, preyH;
        float lo, hi;  // expected range of Hc
    } cases[] = {
        {0.5f, 0.5f, 0.0f, 0.3f, 1.0f},      // far off to the left
        {0.5f, -0.5f, 0.0f, -1.0f, -0.3f},   // far off to the right
        {0.05f, 0.03f, 0.0f, 0.01f, 0.1f},   // slightly left, close
        {0.05f, -0.03f, 0.0f, -0.1f, -0.01f},
        {0.05f, 0.0f, 0.0f, -0.005f, 0.005f},  // dead ahead
        {0.05f, 1.0f, 0.0f, 0.3f, 1.0f},     // straight behind: turn round
    };
    for (const Case& c : cases) {
        float hc = turn(fs, {{"preyD", c.preyD}, {"preyP", c.preyP}, {"preyH", c.preyH}});
        EXPECT_GE(hc, c.lo) << "preyP " << c.preyP;
        EXPECT_LE(hc, c.hi) << "preyP " << c.preyP;
    }
}

// All 2000 prey files: e_1.kb to e_100.kb of every iteration, so no prey falls back to a
// drawn file.
TEST(PreyKnowledgeBases, EveryFileLoadsAndBindsEveryRequiredVariable) {
    int withAqH = 0;
    for (int iteration = 1; iteration <= iterations; ++iteration) {
        for (int n = 1; n <= preyPerIteration; ++n) {
            const std::string file = preyPath(iteration, n);
            FuzzySystem fs;
            ASSERT_TRUE(fs.loadFile(file)) << file;
            for (const InputSpec& in : preyInputs) expectInput(fs, in, file);
            if (fs.variables.count("aqH")) {
                expectInput(fs, aqHInput, file);
                ++withAqH;
            }
            expectOutput(fs, file);
            if (HasFailure()) return;  // one broken file is enough to read
        }
    }
    EXPECT_GT(withAqH, 0) << "no controller uses the optional wall input aqH";
}

// What keeps a prey alive, checked on every prey file: turn away from a wall ahead (a prey
// on a wall loses energy every step), from a predator beside or ahead, and from a neighbour
// that is too close. Each case gives only the inputs of one situation.
TEST(PreyKnowledgeBases, EveryControllerAvoidsWallsPredatorsAndCollisions) {
    for (int iteration = 1; iteration <= iterations; ++iteration) {
        for (int n = 1; n <= preyPerIteration; ++n) {
            const std::string file = preyPath(iteration, n);
            FuzzySystem fs;
            ASSERT_TRUE(fs.loadFile(file)) << file;
            // A wall 40 units away and ahead, the outward normal 36 degrees either side of
            // the heading or straight on: a hard turn, and always the same way round, since a
            // prey that turns away from the nearer wall of a corner runs into the other one.
            // The tangent along the heading (aqH) lies on the other side of the normal.
            const bool hasAqH = fs.variables.count("aqH") != 0;
            float hand = 0;  // the sign of the first turn
            for (float bearing : {-0.2f, 0.0f, 0.2f}) {
                std::vector<Stimulus> wall = {{"aqD", 0.2f}, {"aqP", bearing}};
                if (hasAqH) wall.push_back({"aqH", bearing > 0 ? bearing - 0.5f : bearing + 0.5f});
                const float hc = turn(fs, wall);
                EXPECT_GT(std::fabs(hc), 0.05f) << file << ": wall at bearing " << bearing;
                if (hand == 0) hand = hc > 0 ? 1.0f : -1.0f;
                EXPECT_GT(hc * hand, 0.0f) << file << ": wall at bearing " << bearing;
                // The same wall while a neighbour pulls the other way: the wall wins.
                const float pull = hand > 0 ? -0.5f : 0.5f;
                wall.push_back({"preyD", 0.8f});
                wall.push_back({"preyP", pull});
                wall.push_back({"preyH", pull});
                EXPECT_GT(turn(fs, wall) * hand, 0.05f) << file << ": wall, shoal pulling away";
            }

            EXPECT_LT(turn(fs, {{"predD", 0.3f}, {"predP", 0.3f}, {"predH", -0.8f}}), -0.05f)
                << file << ": predator ahead on the left";
            EXPECT_GT(turn(fs, {{"predD", 0.3f}, {"predP", -0.3f}, {"predH", 0.8f}}), 0.05f)
                << file << ": predator ahead on the right";

            EXPECT_LT(turn(fs, {{"preyD", 0.02f}, {"preyP", 0.2f}, {"preyH", 0.0f}}), 0.0f)
                << file << ": neighbour close on the left";
            EXPECT_GT(turn(fs, {{"preyD", 0.02f}, {"preyP", -0.2f}, {"preyH", 0.0f}}), 0.0f)
                << file << ": neighbour close on the right";
            if (HasFailure()) return;
        }
    }
}
