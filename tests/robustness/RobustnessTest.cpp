// Bad input for the readers and the world: truncated, binary and enormous knowledge bases,
// resolution 16 everywhere, a missing kb/ folder, and the prey phase run on eight threads at once.
// Each case must end in the documented result (refused and emptied, or loaded) and never crash.

#include "fuzzy/FuzzySystem.h"
#include "fuzzy/SimulationSettings.h"
#include "world/Constants.h"
#include "world/Predator.h"
#include "world/Prey.h"
#include "world/World.h"

#include <gtest/gtest.h>
#include <tbb/task_arena.h>

#include <atomic>
#include <boost/filesystem.hpp>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = boost::filesystem;

namespace {

const std::string dataDir = BRINDLE_TEST_DATA "/robustness/";
const std::string kbDir = BRINDLE_SOURCE_DIR "/kb/";
const std::string shippedPrey = kbDir + "generated/prey/EVO/1/e_1.kb";

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A refused load leaves nothing of the file; an accepted one holds rules that point into its own
// variables, and every output evaluates.
void expectConsistent(FuzzySystem& system, bool loaded)
{
    if (!loaded) {
        EXPECT_TRUE(system.variables.empty());
        EXPECT_TRUE(system.rules.empty());
        EXPECT_TRUE(system.inputs.empty());
        EXPECT_TRUE(system.outputs.empty());
        return;
    }
    for (auto& entry : system.variables) {
        Variable& v = entry.second;
        for (auto& rule : v.rules) {
            EXPECT_EQ(rule.second.consequentVariable, &v);
            for (auto& clause : rule.second.antecedents)
                EXPECT_EQ(clause.second.first, &system.variables.at(clause.second.first->name));
        }
        v.fuzzify(v.min);
    }
    for (auto& entry : system.variables) {
        if (!entry.second.rules.empty()) {
            const float y = entry.second.defuzzify();
            if (!std::isnan(y) && entry.second.min <= entry.second.max) {
                EXPECT_GE(y, entry.second.min);
                EXPECT_LE(y, entry.second.max);
            }
        }
    }
}

bool loadText(FuzzySystem& system, const std::string& text)
{
    std::istringstream in(text);
    system.valid = system.load(in);
    return system.valid;
}

// Changes into <tmp>/run so that "../kb/" is <tmp>/kb; undone and removed at the end.
class TemporaryLayout {
public:
    TemporaryLayout()
    {
        previous_ = fs::current_path();
        root_ = fs::temp_directory_path() / fs::unique_path("brindle-robust-%%%%-%%%%");
        fs::create_directories(root_ / "run");
        fs::current_path(root_ / "run");
    }
    ~TemporaryLayout()
    {
        fs::current_path(previous_);
        boost::system::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    void write(const std::string& relative, const std::string& text) const
    {
        const fs::path target = root_ / "kb" / relative;
        fs::create_directories(target.parent_path());
        std::ofstream(target.string(), std::ios::binary) << text;
    }

private:
    fs::path previous_, root_;
};

std::string withResolution(std::string text, const std::string& resolution)
{
    for (const char* from : {"] [8] [", "] [10] [", "] [12] ["}) {
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
            text.replace(at, std::string(from).size(), "] [" + resolution + "] [");
    }
    return text;
}

} // namespace

TEST(KnowledgeBaseBadInput, EveryTruncationOfAShippedControllerIsRefusedOrLoadsWhole)
{
    const std::string text = readFile(shippedPrey);
    ASSERT_FALSE(text.empty()) << shippedPrey;
    int loaded = 0, refused = 0;
    for (size_t length = 0; length <= text.size(); length += 7) {
        FuzzySystem system;
        const bool ok = loadText(system, text.substr(0, length));
        SCOPED_TRACE("truncated to " + std::to_string(length) + " bytes");
        expectConsistent(system, ok);
        (ok ? loaded : refused) += 1;
    }
    // A cut inside a section that announces more lines fails; a cut before the first keyword
    // line leaves an empty, valid system.
    EXPECT_GT(refused, 0);
    EXPECT_GT(loaded, 0);
}

TEST(KnowledgeBaseBadInput, FixtureFiles)
{
    struct Case {
        const char* file;
        bool loads;
        size_t variables;
    };
    const Case cases[] = {
        {"binary.kb", true, 0},             // no keyword line: an empty, valid system
        {"binary-after-header.kb", false, 0}, // binary lines inside the variables section
        {"truncated-rule.kb", false, 0},    // a rule line cut in the middle of a clause
        // Counts far beyond the lines present: nothing may be reserved by count.
        {"huge-rule-count.kb", true, 2},    // the rules section ends with the file
        {"huge-term-count.kb", true, 1},    // so does the term list
        {"huge-variable-count.kb", false, 0}, // fewer variable blocks than announced
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        FuzzySystem system;
        EXPECT_EQ(system.loadFile(dataDir + c.file), c.loads);
        EXPECT_EQ(system.variables.size(), c.variables);
        expectConsistent(system, system.valid);
    }
}

TEST(KnowledgeBaseBadInput, EnormousFilesLoad)
{
    const std::string shipped = readFile(shippedPrey);
    ASSERT_FALSE(shipped.empty());
    // 32 MB of comment lines between the sections, and a variable whose name is 8 MB long.
    std::string padded = shipped;
    const size_t rules = padded.find(".fuzzyrules");
    ASSERT_NE(rules, std::string::npos);
    std::string comments;
    for (int i = 0; i < 400000; ++i)
        comments += "% a comment line between the sections, ignored at top level........\n";
    padded.insert(rules, comments);
    FuzzySystem a;
    EXPECT_TRUE(loadText(a, padded));
    EXPECT_EQ(a.variables.size(), 9u);

    std::string longName = ".fuzzyvariables[1]\n" + std::string(8 << 20, 'n') + " [0, 1] [8] [input] [0]\n";
    FuzzySystem b;
    EXPECT_TRUE(loadText(b, longName));
    ASSERT_EQ(b.variables.size(), 1u);
    EXPECT_EQ(b.variables.begin()->first.size(), size_t(8) << 20);
}

TEST(KnowledgeBaseBadInput, ResolutionSixteenEverywhereAndBeyond)
{
    const std::string shipped = readFile(shippedPrey);
    ASSERT_FALSE(shipped.empty());
    FuzzySystem reference;
    ASSERT_TRUE(loadText(reference, shipped));
    for (const char* resolution : {"16", "17", "99", "2147483647"}) {
        SCOPED_TRACE(resolution);
        FuzzySystem system;
        ASSERT_TRUE(loadText(system, withResolution(shipped, resolution)));
        Variable& hc = system.variables.at("Hc");
        EXPECT_EQ(hc.resolution, 16);
        for (const auto& term : hc.terms)
            EXPECT_EQ(term.second.shape.samples.size(), 65536u);
        // The finer curve moves the centroid only a little from the shipped resolution's.
        for (float x : {0.1f, 0.5f}) {
            for (auto* s : {&system, &reference}) {
                for (const char* name : {"preyD", "preyP", "preyH"})
                    s->variables.at(name).fuzzify(x);
            }
            EXPECT_NEAR(hc.defuzzify(), reference.variables.at("Hc").defuzzify(), 0.01);
        }
    }
}

TEST(SettingsBadInput, BinaryMissingAndEnormousFiles)
{
    SimulationSettings binary;
    EXPECT_FALSE(binary.readSettingsFile(dataDir + "binary-settings.kb"));
    EXPECT_EQ(binary.compositionType, COMPOSITION_MAX_MIN);
    EXPECT_EQ(binary.path, "");

    SimulationSettings missing;
    EXPECT_FALSE(missing.readSettingsFile(dataDir + "no-such-settings.kb"));

    TemporaryLayout layout;
    layout.write("settings.kb", std::string(16 << 20, 'x') + "\n.defuzzifierType [center-of-sums]");
    SimulationSettings enormous;
    EXPECT_TRUE(enormous.readSettingsFile("../kb/settings.kb"));
    EXPECT_EQ(enormous.defuzzifierType, DEFUZZIFIER_CENTER_OF_SUMS);
}

TEST(WorldBadInput, WithoutAKbFolderEveryAnimatReportsItselfAndTheWorldSteps)
{
    TemporaryLayout layout; // no kb/ at all
    testing::internal::CaptureStdout();
    World* world = new World(1, 1);
    Predator* predator = new Predator("../kb/predator.kb", TARGET_NEAREST, false, -1.0f);
    predator->inactive = false;
    world->predators.push_back(predator);
    const std::string out = testing::internal::GetCapturedStdout();
    std::string expected;
    for (int id = 1; id <= noOfPreyAnimats; ++id)
        expected += "prey " + std::to_string(id) + ": Invalid fuzzyEngine\n";
    EXPECT_EQ(out.substr(0, expected.size()), expected);
    EXPECT_NE(out.find("predator "), std::string::npos);
    for (int i = 0; i < 50; ++i)
        world->step();
    EXPECT_EQ(world->frame, 50);
    EXPECT_EQ(world->prey.size(), size_t(noOfPreyAnimats));
    delete world;
}

TEST(WorldBadInput, PreyWithBinaryOrHeavyControllersStep)
{
    TemporaryLayout layout;
    const std::string shipped = readFile(shippedPrey);
    ASSERT_FALSE(shipped.empty());
    const std::string binary = readFile(dataDir + "binary.kb");
    for (int k = 1; k <= noOfPreyAnimats; ++k) {
        std::string text = shipped;
        if (k % 10 == 1)
            text = binary; // loads as a valid system without any variable
        else if (k == 2)
            text = withResolution(shipped, "16");
        layout.write("generated/prey/EVO/1/e_" + std::to_string(k) + ".kb", text);
    }
    World* world = new World(1, 1);
    ASSERT_EQ(world->prey.size(), size_t(noOfPreyAnimats));
    EXPECT_TRUE(world->prey[0]->fuzzyEngine.valid);
    EXPECT_TRUE(world->prey[0]->fuzzyEngine.variables.empty());
    for (int i = 0; i < 20; ++i)
        world->step();
    EXPECT_EQ(world->frame, 20);
    delete world;
}

// The prey phase on eight plain threads at once, each prey updated exactly once per step, with a
// predator of every strategy in turn: under ThreadSanitizer this shows the phase free of data
// races (TSan cannot follow oneTBB's own hand-over of tasks, whose library is not instrumented).
// Between the phases the world steps on a one-thread arena.
TEST(ParallelPreyPhase, EightThreadsUpdateThePreyOfOneStepTogether)
{
    TemporaryLayout layout;
    for (int k = 1; k <= noOfPreyAnimats; ++k)
        layout.write("generated/prey/EVO/1/e_" + std::to_string(k) + ".kb",
                     readFile(kbDir + "generated/prey/EVO/1/e_" + std::to_string(k) + ".kb"));
    layout.write("predator.kb", readFile(kbDir + "predator.kb"));
    World* world = new World(1, 1);
    ASSERT_TRUE(world->prey.front()->fuzzyEngine.valid);
    tbb::task_arena serial(1);
    const int strategies[] = {TARGET_NEAREST, TARGET_PERIPHERAL, TARGET_CENTRAL, TARGET_HDAA, TARGET_DISPERSE, TARGET_RANDOM};
    int step = 0;
    for (int strategy : strategies) {
        for (Predator* p : world->predators)
            delete p;
        world->predators.clear();
        Predator* predator = new Predator("../kb/predator.kb", strategy, false, -1.0f);
        predator->inactive = false;
        world->predators.push_back(predator);
        for (int i = 0; i < 30; ++i, ++step) {
            const bool collisionsOn = (step % 2) == 0;
            std::atomic<size_t> next{0};
            std::vector<std::thread> threads;
            for (int t = 0; t < 8; ++t) {
                threads.emplace_back([&] {
                    for (size_t k = next++; k < world->prey.size(); k = next++)
                        world->prey[k]->update(*world, collisionsOn);
                });
            }
            for (std::thread& t : threads)
                t.join();
            serial.execute([&] { world->step(); });
        }
    }
    EXPECT_EQ(world->frame, step);
    delete world;
}
