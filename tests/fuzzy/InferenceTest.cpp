#include "fuzzy/FuzzySystem.h"
#include "fuzzy/Variable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <sstream>

#include "tests/support/CountedAllocations.h"

namespace {

// In-memory rule base: input terms whose degrees the test sets directly, output terms over
// [-1, 1] at resolution 2 (sample points -1, -1/3, 1/3, 1).
struct Bench {
    Variable in{"in", 0, 1, 2, true};
    Variable out{"Hc", -1, 1, 2, false};

    Bench()
    {
        for (const char* name : {"a", "b", "c", "d"})
            in.addTerm(Term(name));
        Term t("T"); // 1 at 1/3 only
        t.setShape(MF_TRAPEZOIDAL, 0, 0.2, 0.5, 0.9);
        out.addTerm(t);
        Term u("U"); // 1 at -1/3 only
        u.setShape(MF_TRAPEZOIDAL, -0.9, -0.5, -0.2, 0);
        out.addTerm(u);
    }
    Term* input(const char* name, float degree)
    {
        Term* t = &in.terms.at(name);
        t->activation = degree;
        return t;
    }
    void rule(Term* consequent, std::initializer_list<Term*> clauses)
    {
        Rule::Antecedents map;
        for (Term* c : clauses)
            map.emplace("in_" + c->name, std::make_pair(&in, c));
        out.addRule(Rule(static_cast<int32_t>(out.rules.size()) + 1, map, &out, consequent));
    }
    Term* T() { return &out.terms.at("T"); }
    Term* U() { return &out.terms.at("U"); }
};

} // namespace

TEST(Defuzzify, NoRulesGivesZeroAndTouchesNothing)
{
    Variable out("Hc", 1, 3, 2, false);
    EXPECT_EQ(out.defuzzify(), 0.0f);
    EXPECT_TRUE(out.aggregate.empty());
}

TEST(Defuzzify, NothingFiredGivesTheMidpoint)
{
    Bench b;
    b.out.setRange(1, 3);
    b.rule(b.T(), {b.input("a", 0.0f)});
    EXPECT_EQ(b.out.defuzzify(), 2.0f);
}

TEST(Defuzzify, CentroidOfAHandMadeAggregate)
{
    // Aggregate 0, 0, 1, 0: q = 2, output 2/3 * 2 - 1 = 1/3.
    Bench b;
    b.rule(b.T(), {b.input("a", 1.0f)});
    EXPECT_FLOAT_EQ(b.out.defuzzify(), 1.0f / 3.0f);
    EXPECT_EQ(b.out.aggregate, (std::vector<float>{0, 0, 1, 0}));
    EXPECT_TRUE(b.out.firedTerms.empty());
}

TEST(Defuzzify, RunsOfRulesWithOneConsequentAreCombinedByMaximum)
{
    Bench adjacent;
    Term* a = adjacent.input("a", 0.5f);
    Term* bb = adjacent.input("b", 1.0f);
    Term* c = adjacent.input("c", 0.4f);
    adjacent.rule(adjacent.T(), {a, bb});
    adjacent.rule(adjacent.T(), {c, bb});
    adjacent.out.defuzzify();
    EXPECT_FLOAT_EQ(adjacent.out.aggregate[2], 0.5f); // one entry (T, 0.5)
    EXPECT_FLOAT_EQ(adjacent.T()->activation, 0.5f);

    Bench split;
    a = split.input("a", 0.5f);
    bb = split.input("b", 1.0f);
    c = split.input("c", 0.4f);
    Term* d = split.input("d", 0.3f);
    split.rule(split.T(), {a, bb});
    split.rule(split.U(), {d, bb});
    split.rule(split.T(), {c, bb});
    split.out.defuzzify();
    // Entries (T, 0.5), (U, 0.3), (T, 0.4): T aggregated twice.
    EXPECT_FLOAT_EQ(split.out.aggregate[2], 0.5f + 0.4f - 0.2f);
    EXPECT_FLOAT_EQ(split.out.aggregate[1], 0.3f);
    EXPECT_FLOAT_EQ(split.T()->activation, 0.4f); // the last entry's strength
    EXPECT_FLOAT_EQ(split.U()->activation, 0.3f);
}

TEST(Defuzzify, ZeroOrInfiniteStrengthsStillMeetNonFiniteSamples)
{
    // A zero strength scaled onto a NaN sample, or an infinite strength onto a zero sample, gives
    // a NaN contribution, which counts as not 0: the aggregate turns NaN and the output is the
    // midpoint. A gaussian of width 0 centred on the first sample point samples NaN there (0/0);
    // under max-prod an infinite input degree passes into the rule strength unchanged.
    struct Case {
        const char* what;
        double width; // of G, centred on -1
        float strengthG;
        float strengthT; // T samples 0, 0, 1, 0
        bool midpoint;
    } cases[] = {
        {"finite samples, strength 0", 0.3, 0.0f, 1.0f, false},
        {"NaN sample, strength 0", 0.0, 0.0f, 1.0f, true},
        {"zero samples, infinite strength", 0.3, 0.0f, INFINITY, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench b;
        b.out.setOperators(COMPOSITION_MAX_PROD, 0, 0);
        Term g("G");
        g.setShape(MF_GAUSSIAN, -1.0, c.width);
        b.out.addTerm(g);
        b.rule(&b.out.terms.at("G"), {b.input("a", c.strengthG)});
        b.rule(b.T(), {b.input("b", c.strengthT)});
        const float y = b.out.defuzzify();
        if (c.midpoint) {
            EXPECT_TRUE(std::isnan(b.out.aggregate[0]));
            EXPECT_EQ(y, 0.0f);
        } else {
            EXPECT_EQ(b.out.aggregate, (std::vector<float>{0, 0, 1, 0}));
            EXPECT_FLOAT_EQ(y, 1.0f / 3.0f); // T alone
        }
    }
}

TEST(Defuzzify, ReshapedConsequentIsAggregatedOverItsNewCurve)
{
    // The consequent moves from 1/3 to -1/3 after a first evaluation: nothing of the old curve
    // may be left in the second.
    Bench b;
    b.rule(b.T(), {b.input("a", 1.0f)});
    EXPECT_FLOAT_EQ(b.out.defuzzify(), 1.0f / 3.0f);
    b.T()->setShape(MF_TRAPEZOIDAL, -0.9, -0.5, -0.2, 0);
    EXPECT_FLOAT_EQ(b.out.defuzzify(), -1.0f / 3.0f);
    EXPECT_EQ(b.out.aggregate, (std::vector<float>{0, 1, 0, 0}));
}

TEST(Defuzzify, FewerClausesAreEvaluatedFirst)
{
    // The later one-clause rule comes first, so the two three-clause rules for T stay one run.
    Bench b;
    Term* a = b.input("a", 0.9f);
    Term* bb = b.input("b", 0.8f);
    Term* c = b.input("c", 0.7f);
    b.rule(b.T(), {a, bb, c});
    b.rule(b.U(), {b.input("d", 0.6f)});
    b.rule(b.T(), {a, bb, c});
    b.out.defuzzify();
    EXPECT_FLOAT_EQ(b.out.aggregate[2], 0.7f);
    EXPECT_FLOAT_EQ(b.out.aggregate[1], 0.6f);
}

TEST(Defuzzify, CompositionCodeChoosesMinimumOrProduct)
{
    for (int32_t composition : {0, 1}) {
        Bench b;
        b.out.setOperators(composition, 0, 0);
        b.rule(b.T(), {b.input("a", 0.5f), b.input("b", 0.5f)});
        b.out.defuzzify();
        EXPECT_FLOAT_EQ(b.T()->activation, composition == 0 ? 0.5f : 0.25f);
    }
}

TEST(Defuzzify, StrengthDoesNotMoveTheCentroidOfOneTerm)
{
    Variable in("in", 0, 1, 2, true);
    in.addTerm(Term("a"));
    Variable out("Hc", -1, 1, 8, false);
    Term t("t"); // symmetric about the middle of the range
    t.setShape(MF_TRIANGULAR, -0.5, 0, 0.5);
    out.addTerm(t);
    Term* a = &in.terms.at("a");
    out.addRule(Rule(1, {{"in_a", {&in, a}}}, &out, &out.terms.at("t")));
    a->activation = 1.0f;
    const float full = out.defuzzify();
    EXPECT_NEAR(full, 0.0f, 1e-6f);
    a->activation = 0.3f;
    EXPECT_NEAR(out.defuzzify(), full, 1e-6f);
}

TEST(Defuzzify, WarmedUpEvaluationAllocatesNothing)
{
    Bench b;
    b.out.setResolution(12);
    Term* a = b.input("a", 0.5f);
    Term* c = b.input("c", 0.4f);
    b.rule(b.T(), {a});
    b.rule(b.U(), {c});
    b.rule(b.T(), {c, a});
    b.out.defuzzify();
    const long before = allocations.load();
    for (int i = 0; i < 100; ++i) {
        a->activation = 0.01f * static_cast<float>(i);
        b.out.defuzzify();
    }
    EXPECT_EQ(allocations.load(), before);
}

TEST(Defuzzify, InferenceAndDefuzzifierWordsChangeNoOutput)
{
    const std::string body = ".fuzzyvariables[2]\n"
                             "preyD [0, 1] [8] [input] [2]\n"
                             "  near [triangular] [0, 0, 0.6]\n"
                             "  far [trapezoidal] [0.3, 0.8, 1, 1]\n"
                             "Hc [-1, 1] [8] [output] [2]\n"
                             "  left [triangular] [-1, -0.6, 0]\n"
                             "  right [gaussian] [0.4, 0.3]\n";
    const std::string rules = "if (preyD is near) then (Hc is left)\n"
                              "if (preyD is far) then (Hc is right)\n";
    FuzzySystem reference, changed;
    std::istringstream first(body + ".fuzzyrules [2] [max-min] [min] [centroid]\n" + rules);
    std::istringstream second(body + ".fuzzyrules [2] [max-min] [prod] [center-of-sums]\n" + rules);
    ASSERT_TRUE(reference.load(first));
    ASSERT_TRUE(changed.load(second));
    for (float x = 0.0f; x <= 1.0f; x += 0.05f) {
        reference.variables.at("preyD").fuzzify(x);
        changed.variables.at("preyD").fuzzify(x);
        EXPECT_EQ(reference.variables.at("Hc").defuzzify(), changed.variables.at("Hc").defuzzify()) << x;
    }
}
