/*
 * The tests check a fuzzy term's shape through its two evaluations: the degree at a single x, and
 * the table of 2^resolution samples spread evenly from min to max. Table-driven tests set a shape
 * from a list of numbers and compare either result with stored values. Others follow the order of
 * calls on a Term: set a shape, perhaps add points, then attach it to a Variable, which supplies
 * the range and resolution that sampling needs. The two evaluations don't agree everywhere, so
 * their expected values are kept apart and the differences are pinned down too.
 */
#include "fuzzy/MembershipFunction.h"
#include "fuzzy/Term.h"
#include "fuzzy/Variable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// One row is one shape evaluated at one x. For a piece-wise shape, {2, 0, 0, 1, 1} means two
// points, (0, 0) and (1, 1).
struct DegreeCase {
    const char* label;
    MembershipFunctionType type;
    std::vector<double> values; // as for Term::setShape; piece-wise: count, then pairs
    float x;
    float expected;
};

// Computed in double and then rounded to float, because the table is compared with float degrees
// by exact equality.
const float e1 = static_cast<float>(std::exp(-1.0));
const float eHalf = static_cast<float>(std::exp(-0.5));

// For tfn, qfn, efn and gfn the values are a centre, a left width and a right width. {0.5, 0.25,
// 0.5} puts the tfn feet at 0.25 and 1.0, so x = 0.75 is half the right width out: tfn gives 1 -
// 0.5 = 0.5 and qfn gives 1 - 0.5 * 0.5 = 0.75. With {0, 1, 2}, gfn at x = 2 is one right width
// out and gives exp(-0.5), while efn one width out gives exp(-1).
const std::vector<DegreeCase> degreeCases = {
    {"triangle foot a", MF_TRIANGULAR, {0, 1, 2}, 0.0f, 0.0f},
    {"triangle foot c", MF_TRIANGULAR, {0, 1, 2}, 2.0f, 0.0f},
    {"triangle slope", MF_TRIANGULAR, {0, 1, 2}, 0.5f, 0.5f},
    {"triangle peak", MF_TRIANGULAR, {0, 1, 2}, 1.0f, 1.0f},
    {"triangle outside", MF_TRIANGULAR, {0, 1, 2}, 2.5f, 0.0f},
    {"triangle a = b", MF_TRIANGULAR, {1, 1, 2}, 1.0f, 1.0f},
    {"trapezoid plateau start", MF_TRAPEZOIDAL, {0, 1, 2, 3}, 1.0f, 1.0f},
    {"trapezoid plateau end", MF_TRAPEZOIDAL, {0, 1, 2, 3}, 2.0f, 1.0f},
    {"trapezoid falling", MF_TRAPEZOIDAL, {0, 1, 2, 3}, 2.5f, 0.5f},
    {"trapezoid outside", MF_TRAPEZOIDAL, {0, 1, 2, 3}, -0.1f, 0.0f},
    {"gaussian centre", MF_GAUSSIAN, {0.5, 0.1}, 0.5f, 1.0f},
    {"gaussian one width", MF_GAUSSIAN, {0, 2}, 2.0f, eHalf},
    {"tfn left foot", MF_TFN, {0.5, 0.25, 0.5}, 0.25f, 0.0f},
    {"tfn centre", MF_TFN, {0.5, 0.25, 0.5}, 0.5f, 1.0f},
    {"tfn right foot", MF_TFN, {0.5, 0.25, 0.5}, 1.0f, 0.0f},
    {"tfn beyond", MF_TFN, {0.5, 0.25, 0.5}, 1.1f, 0.0f},
    {"tfn right slope", MF_TFN, {0.5, 0.25, 0.5}, 0.75f, 0.5f},
    {"qfn right", MF_QFN, {0.5, 0.25, 0.5}, 0.75f, 0.75f},
    {"qfn beyond", MF_QFN, {0.5, 0.25, 0.5}, 1.1f, 0.0f},
    {"qfn centre", MF_QFN, {0.5, 0.25, 0.5}, 0.5f, 1.0f},
    {"efn centre", MF_EFN, {0, 1, 1}, 0.0f, 1.0f},
    {"efn left", MF_EFN, {0, 1, 1}, -1.0f, e1},
    {"efn right", MF_EFN, {0, 1, 1}, 1.0f, e1},
    {"gfn left", MF_GFN, {0, 1, 2}, -1.0f, eHalf},
    {"gfn right", MF_GFN, {0, 1, 2}, 2.0f, eHalf},
    {"gfn no cut-off", MF_GFN, {0, 1, 2}, 100.0f, static_cast<float>(std::exp(-1250.0))},
    {"piece-wise below", MF_PIECE_WISE, {2, 0, 0, 1, 1}, -0.1f, 0.0f},
    {"piece-wise between", MF_PIECE_WISE, {2, 0, 0, 1, 1}, 0.5f, 0.5f},
    {"piece-wise last point", MF_PIECE_WISE, {2, 0, 0, 1, 1}, 1.0f, 1.0f},
    {"piece-wise first point", MF_PIECE_WISE, {2, 0, 0.3, 1, 1}, 0.0f, 0.3f},
    {"piece-wise above", MF_PIECE_WISE, {2, 0, 0, 1, 1}, 1.2f, 0.0f},
};

} // namespace

TEST(TermDegree, TableOfShapes)
{
    for (const DegreeCase& c : degreeCases) {
        Term term("t");
        // The term is not attached to a variable, so the degree has to come from the shape's own
        // numbers and not from samples.
        term.setShapeValues(c.type, c.values);
        // Exact: every expected value is what the float formula gives, bit for bit.
        EXPECT_EQ(term.degree(c.x).activation, c.expected) << c.label;
    }
}

// NaN wins over the shape type: types 0 and 9 also give 0 here, though for an ordinary x they
// leave the activation alone.
TEST(TermDegree, NaNGivesZeroForEveryType)
{
    for (int32_t type = 0; type <= 9; ++type) {
        Term term("t");
        term.setShape(static_cast<MembershipFunctionType>(type), 0, 1, 2, 3, 4);
        // A non-zero start value shows that degree() wrote the 0 itself.
        term.activation = 0.7f;
        EXPECT_EQ(term.degree(NAN).activation, 0.0f) << "type " << type;
    }
}

// A new term starts with activation 0, which is why the first check sees 0 and the second sees the
// 0.7 stored in between.
TEST(TermDegree, NoShapeKeepsThePreviousDegree)
{
    for (int32_t type : {0, 9, -1}) {
        Term term("t");
        term.setShape(static_cast<MembershipFunctionType>(type));
        EXPECT_EQ(term.degree(0.5f).activation, 0.0f) << "type " << type;
        term.activation = 0.7f;
        EXPECT_EQ(term.degree(0.5f).activation, 0.7f) << "type " << type;
    }
}

namespace {

// The expected list has 2^resolution entries, the first at min and the last at max, so resolution
// 2 over 0 to 3 samples x = 0, 1, 2, 3.
struct SampleCase {
    const char* label;
    MembershipFunctionType type;
    std::vector<double> values;
    float min, max;
    int32_t resolution;
    std::vector<float> expected;
};

// The unordered triangle {1, 0, 2} is sampled at 0, 0.5, 1 and 1.5 and takes the falling edge (2 -
// x) / (2 - 0) throughout: 1, 0.75, 0.5, 0.25. The unordered trapezoid {2, 0, 1, 4} falls as (4 -
// x) / (4 - 1) past its plateau, which gives 2/3 at x = 2 and 1/3 at x = 3.
const std::vector<SampleCase> sampleCases = {
    // The sampled curve carries the end values on, where the degree is 0.
    {"piece-wise ends carried on", MF_PIECE_WISE, {2, 0, 0, 1, 1}, -1, 2, 2, {0, 0, 1, 1}},
    {"piece-wise single point", MF_PIECE_WISE, {1, 0.5, 0.4}, 0, 1, 2, {0.4f, 0.4f, 0.4f, 0.4f}},
    {"triangle", MF_TRIANGULAR, {0, 1, 2}, 0, 3, 2, {0, 1, 0, 0}},
    // Unordered parameters: the sampler's strict tests differ from the degree (0 at 0.5).
    {"unordered triangle", MF_TRIANGULAR, {1, 0, 2}, 0, 1.5f, 2, {1, 0.75f, 0.5f, 0.25f}},
    {"trapezoid", MF_TRAPEZOIDAL, {0, 1, 2, 3}, 0, 3, 2, {0, 1, 1, 0}},
    // a > b: the plateau test alone decides, while the degree is 0 below a.
    {"unordered trapezoid", MF_TRAPEZOIDAL, {2, 0, 1, 4}, 0, 3, 2, {1, 1, 2.0f / 3.0f, 1.0f / 3.0f}},
    {"no shape", MF_NONE, {}, 0, 1, 2, {0, 0, 0, 0}},
    // Kept at zero on purpose (see MembershipFunction::sample).
    {"tfn zero samples", MF_TFN, {0.5, 0.25, 0.25}, 0, 1, 2, {0, 0, 0, 0}},
    {"gfn zero samples", MF_GFN, {0.5, 0.25, 0.25}, 0, 1, 2, {0, 0, 0, 0}},
    {"qfn zero samples", MF_QFN, {0.5, 0.25, 0.25}, 0, 1, 2, {0, 0, 0, 0}},
    {"efn zero samples", MF_EFN, {0.5, 0.25, 0.25}, 0, 1, 2, {0, 0, 0, 0}},
    {"type 9", static_cast<MembershipFunctionType>(9), {}, 0, 1, 2, {0, 0, 0, 0}},
};

} // namespace

TEST(MembershipFunctionSample, TableOfShapes)
{
    for (const SampleCase& c : sampleCases) {
        MembershipFunction shape;
        shape.set(c.type, c.values);
        shape.sample(c.min, c.max, c.resolution);
        // A wrong size must end the test here, since the loop below indexes samples by the length
        // of the expected list.
        ASSERT_EQ(shape.samples.size(), c.expected.size()) << c.label;
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_FLOAT_EQ(shape.samples[i], c.expected[i]) << c.label << " sample " << i;
    }
}

TEST(MembershipFunctionSample, GaussianAndOrderedShapesMatchTheDegree)
{
    // All parameters are in ascending order where order matters; the unordered rows of sampleCases
    // show that the match doesn't hold otherwise.
    const std::vector<std::pair<MembershipFunctionType, std::vector<double>>> shapes = {
        {MF_GAUSSIAN, {0.2, 0.3}}, {MF_TRIANGULAR, {-0.5, 0.1, 0.7}}, {MF_TRAPEZOIDAL, {-0.9, -0.2, 0.3, 0.8}}};
    for (const auto& s : shapes) {
        MembershipFunction shape;
        shape.set(s.first, s.second);
        shape.sample(-1, 1, 6);
        Term term("t");
        term.setShapeValues(s.first, s.second);
        // Resolution 6 gives 64 samples and so 63 steps over a range of width 2.
        const float step = 2.0f / 63.0f;
        for (int32_t i = 0; i < 64; ++i) {
            // Each x is computed afresh from i, not by adding up steps, because the exact
            // comparison below needs the same float x that the sampler used.
            const float x = static_cast<float>(i) * step + -1.0f;
            EXPECT_EQ(shape.samples[i], term.degree(x).activation) << "type " << s.first << " sample " << i;
        }
    }
}

// Three points, at 0.1, 0.12 and 0.14, lie between the samples at 0 and 1/3. The sampler has to
// pass all of them in one step to reach the segment that holds 1/3.
TEST(MembershipFunctionSample, PointsCloserThanOneStepDoNotStall)
{
    MembershipFunction shape;
    shape.set(MF_PIECE_WISE, {4, 0.1, 0.2, 0.12, 0.9, 0.14, 0.4, 1, 1});
    shape.sample(0, 1, 2);
    ASSERT_EQ(shape.samples.size(), 4u);
    EXPECT_FLOAT_EQ(shape.samples[0], 0.2f);
    // On the segment 0.14/0.4 .. 1/1: ((x - 0.14) * 0.6) / 0.86 + 0.4
    EXPECT_NEAR(shape.samples[1], 0.534884f, 1e-5f);
    // At x = 2/3: (0.526667 * 0.6) / 0.86 + 0.4 = 0.767442.
    EXPECT_NEAR(shape.samples[2], 0.767442f, 1e-5f);
    EXPECT_NEAR(shape.samples[3], 1.0f, 1e-6f);
}

// Surplus values are dropped, missing ones become 0, and each call replaces what the previous one
// stored. A piece-wise shape with count 0 leaves both params and points empty.
TEST(MembershipFunctionSet, KeepsExactlyTheShapesParameterCount)
{
    MembershipFunction shape;
    shape.set(MF_GAUSSIAN, {0.5, 0.1, 7});
    EXPECT_EQ(shape.params, (std::vector<float>{0.5f, 0.1f}));
    shape.set(MF_TRAPEZOIDAL, {1, 2});
    EXPECT_EQ(shape.params, (std::vector<float>{1, 2, 0, 0}));
    shape.set(MF_PIECE_WISE, {0});
    EXPECT_TRUE(shape.params.empty());
    EXPECT_TRUE(shape.points.empty());
}

namespace {
Variable variableOver(float min, float max, int32_t resolution)
{
    return Variable("v", min, max, resolution, false);
}
} // namespace

// Attaching copies the variable's name, range and resolution into the term and fills the samples;
// until then only the shape is stored.
TEST(TermShape, DetachedTermHasNoSamplesUntilAttached)
{
    Term term("t");
    term.setShape(MF_GAUSSIAN, 0.0, 1.0);
    EXPECT_TRUE(term.shape.samples.empty());
    EXPECT_EQ(term.variableName, "");
    const Variable v = variableOver(-2, 2, 3);
    term.attach(v);
    EXPECT_EQ(term.variableName, "v");
    EXPECT_EQ(term.resolution, 3);
    EXPECT_EQ(term.min, -2.0f);
    EXPECT_EQ(term.max, 2.0f);
    ASSERT_EQ(term.shape.samples.size(), 8u);
    EXPECT_FLOAT_EQ(term.shape.samples[0], static_cast<float>(std::exp(-2.0))); // at min
    // With a = b = -2 the peak sits at min, so sample 0 changes from exp(-2) to 1 without a second
    // attach.
    term.setShape(MF_TRIANGULAR, -2, -2, 2); // attached: re-sampled at once
    EXPECT_FLOAT_EQ(term.shape.samples[0], 1.0f);
}

TEST(TermShape, RepeatedXKeepsItsFirstY)
{
    Term term("t");
    // Count 0 starts a piece-wise shape without points, to be filled through addPoint.
    term.setShape(MF_PIECE_WISE, 0);
    term.addPoint(0.5f, 0.9f);
    term.addPoint(0.5f, 0.2f);
    ASSERT_EQ(term.shape.points.size(), 1u);
    EXPECT_EQ(term.shape.points.at(0.5f), 0.9f);
}

TEST(TermShape, AddPointOnOtherShapesAddsNothingButResamples)
{
    Term term("t");
    term.setShape(MF_GAUSSIAN, 0.0, 1.0);
    term.addPoint(0.1f, 0.1f); // detached, not piece-wise: nothing
    EXPECT_TRUE(term.shape.points.empty());
    EXPECT_TRUE(term.shape.samples.empty());
    // The variable is a temporary that ends with this statement, so the later addPoint has to
    // re-sample from what the term itself holds.
    term.attach(variableOver(0, 1, 2));
    // Emptied by hand so that the refill by addPoint can be seen.
    term.shape.samples.clear();
    term.addPoint(0.1f, 0.1f);
    EXPECT_TRUE(term.shape.points.empty());
    EXPECT_EQ(term.shape.samples.size(), 4u);
}

// Setting a shape clears the points even when the type stays piece-wise.
TEST(TermShape, NewShapeDiscardsPiecewisePoints)
{
    Term term("t");
    term.setShape(MF_PIECE_WISE, 0);
    term.addPoint(0, 0);
    term.addPoint(1, 1);
    term.setShape(MF_PIECE_WISE, 0);
    EXPECT_TRUE(term.shape.points.empty());
    // A point is put back so that the change to a Gaussian has something to discard.
    term.addPoint(0, 0);
    term.setShape(MF_GAUSSIAN, 0, 1);
    EXPECT_TRUE(term.shape.points.empty());
}

TEST(PieceWise, SampleMultipliesFirstAndDegreeDividesFirst)
{
    // Slopes that are not exact in float, so the two orders of operations give different bits.
    const std::vector<std::pair<float, float>> pts = {{0.0f, 0.1f}, {0.3f, 0.8f}, {1.0f, 0.2f}};
    Term term("t");
    term.setShape(MF_PIECE_WISE, 0);
    for (const auto& p : pts)
        term.addPoint(p.first, p.second);
    // Attached after the last point, at resolution 6, which gives the 64 samples read below.
    term.attach(Variable("v", 0, 1, 6, true));
    const float step = 1.0f / 63.0f;
    int differing = 0;
    for (int32_t i = 0; i < 64; ++i) {
        const float x = static_cast<float>(i) * step + 0.0f;
        // The sampler counts an inner point as the end of the segment on its left, hence <= here
        // and < for the degree below.
        const auto& P = x <= pts[1].first ? pts[0] : pts[1];
        const auto& N = x <= pts[1].first ? pts[1] : pts[2];
        const float multiplyFirst = ((x - P.first) * (N.second - P.second)) / (N.first - P.first) + P.second;
        EXPECT_EQ(term.shape.samples[i], multiplyFirst) << "sample " << i;
        // The degree: a point's own x gives its y, any other x the divide-first formula.
        const auto& dP = x < pts[1].first ? pts[0] : pts[1];
        const auto& dN = x < pts[1].first ? pts[1] : pts[2];
        float divideFirst = (dN.second - dP.second) / (dN.first - dP.first) * (x - dP.first) + dP.second;
        // Overrides the formula at the points themselves, where the degree is the stored y without
        // rounding.
        for (const auto& p : pts)
            if (x == p.first)
                divideFirst = p.second;
        EXPECT_EQ(term.degree(x).activation, divideFirst) << "degree at sample " << i;
        differing += multiplyFirst != divideFirst;
    }
    EXPECT_GT(differing, 0); // the table tells the two orders apart
}
