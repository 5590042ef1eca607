/*
 * Tests how a Variable keeps its terms, operators and rules. Its range and resolution decide how
 * the shapes of its terms are sampled, and fuzzify turns an input value into an activation for the
 * terms. Terms are stored under their names, so the tests read results from the stored term and
 * not from the local one passed to addTerm. Rules are built last, from pointers to terms that are
 * already stored.
 */
#include "fuzzy/Variable.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(VariableResolution, ClampedToTwoToSixteen)
{
    const std::pair<int32_t, int32_t> cases[] = {{1, 2}, {2, 2}, {8, 8}, {16, 16}, {20, 16}, {-3, 2}};
    for (const auto& c : cases) {
        Variable v("v", 0, 1, c.first, true);
        Term t("t");
        t.setShape(MF_TRIANGULAR, 0, 0.5, 1);
        v.addTerm(t);
        EXPECT_EQ(v.resolution, c.second) << "resolution " << c.first;
        // The sample count follows the clamped value: a requested 20 becomes 16 and gives 65536
        // samples, and -3 becomes 2 and gives 4.
        EXPECT_EQ(v.terms.at("t").shape.samples.size(), size_t(1) << c.second) << "resolution " << c.first;
    }
}

TEST(VariableResolution, RangeAndResolutionChangesResampleEveryTerm)
{
    Variable v("v", 0, 1, 2, false);
    Term t("t");
    t.setShape(MF_TRIANGULAR, 0, 0, 3);
    v.addTerm(t);
    v.setResolution(3);
    EXPECT_EQ(v.terms.at("t").resolution, 3);
    EXPECT_EQ(v.terms.at("t").shape.samples.size(), 8u);
    v.setRange(3, 0); // order not checked
    const Term& stored = v.terms.at("t");
    EXPECT_EQ(stored.min, 3.0f);
    EXPECT_EQ(stored.max, 0.0f);
    EXPECT_FLOAT_EQ(stored.shape.samples.front(), 0.0f); // x = 3
    EXPECT_FLOAT_EQ(stored.shape.samples.back(), 1.0f);  // x = 0
}

namespace {
// Two ramps over the range 0 to 1: low falls from 1 to 0 while high rises from 0 to 1. An input x
// therefore gives the degrees 1 - x and x, such as 0.7 and 0.3 for 0.3.
Variable inputWithTwoTerms()
{
    Variable v("preyD", 0, 1, 8, true);
    Term low("low");
    low.setShape(MF_TRIANGULAR, 0, 0, 1);
    Term high("high");
    high.setShape(MF_TRIANGULAR, 0, 1, 1);
    v.addTerm(low);
    v.addTerm(high);
    return v;
}
} // namespace

TEST(VariableFuzzify, OutOfRangeKeepsTheLastDegreesAndNoInputClearsThem)
{
    Variable v = inputWithTwoTerms();
    EXPECT_EQ(v.fuzzify(1.5f).terms.at("low").activation, 0.0f); // new terms stay at 0
    // Gives both terms a degree other than 0, so that kept degrees can be told from cleared ones
    // in the loop below.
    v.fuzzify(0.3f);
    EXPECT_FLOAT_EQ(v.terms.at("low").activation, 0.7f);
    EXPECT_FLOAT_EQ(v.terms.at("high").activation, 0.3f);
    for (float outside : {1.5f, -0.1f, INFINITY, -INFINITY}) {
        v.fuzzify(outside);
        EXPECT_FLOAT_EQ(v.terms.at("low").activation, 0.7f) << outside;
        EXPECT_FLOAT_EQ(v.terms.at("high").activation, 0.3f) << outside;
    }
    v.fuzzify(1.0f); // bounds are inclusive
    EXPECT_EQ(v.terms.at("low").activation, 0.0f);
    EXPECT_EQ(v.terms.at("high").activation, 1.0f);
    v.fuzzify(noInput);
    EXPECT_EQ(v.terms.at("low").activation, 0.0f);
    EXPECT_EQ(v.terms.at("high").activation, 0.0f);
}

TEST(VariableOperators, CompositionCodePicksTheAndOperator)
{
    Variable v("v", 0, 1, 2, false);
    EXPECT_EQ(v.andOperator, &minimum);
    EXPECT_EQ(v.orOperator, &maximum);
    v.setOperators(1, 1, 1);
    EXPECT_EQ(v.andOperator, &product);
    EXPECT_EQ(v.inferenceType, INFERENCE_PROD);
    EXPECT_EQ(v.defuzzifierType, DEFUZZIFIER_CENTER_OF_SUMS);
    v.setOperators(2, 5, -1); // unknown codes are stored, operator unchanged
    EXPECT_EQ(v.compositionType, 2);
    EXPECT_EQ(v.inferenceType, 5);
    EXPECT_EQ(v.defuzzifierType, -1);
    EXPECT_EQ(v.andOperator, &product);
    v.setOperators(0, 0, 0);
    EXPECT_EQ(v.andOperator, &minimum);
    EXPECT_EQ(v.orOperator, &maximum);
}

TEST(VariableTerms, SecondTermOfANameReplacesTheFirst)
{
    Variable v("v", 0, 1, 3, false);
    Term first("t");
    first.setShape(MF_TRIANGULAR, 0, 0, 1);
    Term second("t");
    second.setShape(MF_TRIANGULAR, 0, 1, 1);
    v.addTerm(first);
    v.addTerm(second);
    ASSERT_EQ(v.terms.size(), 1u);
    const Term& t = v.terms.at("t");
    EXPECT_EQ(t.variableName, "v");
    EXPECT_EQ(t.shape.params[1], 1.0f);
    ASSERT_EQ(t.shape.samples.size(), 8u);
    // The last sample is taken at x = 1, where the second shape peaks at 1 and the first would
    // have given 0.
    EXPECT_EQ(t.shape.samples.back(), 1.0f);
}

TEST(VariableRules, KeyedByDistinctClausesInInsertionOrder)
{
    Variable in("a", 0, 1, 2, true);
    Term x("x");
    in.addTerm(x);
    Term y("y");
    in.addTerm(y);
    Variable out("Hc", 0, 1, 2, false);
    Term t("t");
    out.addTerm(t);
    // The rules need the addresses of the stored terms, not of x, y and t. They are taken after
    // the last addTerm, so no later call can replace what they point to.
    Term* tx = &in.terms.at("x");
    Term* ty = &in.terms.at("y");
    Term* tt = &out.terms.at("t");

    Rule::Antecedents two{{"a_x", {&in, tx}}, {"a_y", {&in, ty}}};
    Rule::Antecedents one{{"a_x", {&in, tx}}};
    out.addRule(Rule(1, two, &out, tt));
    out.addRule(Rule(2, one, &out, tt));
    out.addRule(Rule(3, two, &out, tt));
    out.addRule(Rule(4, one, &out, tt));
    std::vector<int32_t> order;
    for (const auto& r : out.rules)
        order.push_back(r.second.index);
    // Rules with one clause (2 and 4) come before those with two (1 and 3), and within the same
    // count the order of adding is kept.
    EXPECT_EQ(order, (std::vector<int32_t>{2, 4, 1, 3}));
    EXPECT_EQ(out.rules.begin()->first, 1);
}
