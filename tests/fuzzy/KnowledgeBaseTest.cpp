/*
 * Loads knowledge bases from data files and from text in memory, and checks what is stored, which
 * inputs are refused and what the loaded rules compute. An evaluation takes two steps in a fixed
 * order: fuzzify on the input variable stores a degree in its terms, then defuzzify on the output
 * variable reads those degrees through the rules. The example is checked against fractions worked
 * out on paper and against a second implementation, ExampleByHand, which must agree to the last
 * bit. The remaining tests go through the file format section by section with tables of accepted
 * and refused lines.
 */
#include "fuzzy/FuzzySystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

// Every use adds the slash itself, so the path needs none at its end.
const std::string dataDir = FUZZY_TEST_DATA;

// Loads from memory, so a case table can hold the text right beside the result expected of it.
bool loadText(FuzzySystem& system, const std::string& text)
{
    std::istringstream stream(text);
    return system.load(stream);
}

} // namespace

TEST(ExampleKnowledgeBase, LoadsAsWritten)
{
    FuzzySystem fs;
    ASSERT_TRUE(fs.loadFile(dataDir + "/example.kb"));
    EXPECT_TRUE(fs.valid);
    EXPECT_EQ(fs.version, "1");
    EXPECT_EQ(fs.path, dataDir + "/example.kb");
    ASSERT_EQ(fs.variables.size(), 2u);
    ASSERT_EQ(fs.inputs.size(), 1u);
    ASSERT_EQ(fs.outputs.size(), 1u);
    EXPECT_EQ(fs.inputs[0].name, "preyD");
    EXPECT_TRUE(fs.outputs[0].rules.empty()); // copies taken before the rules
    // Rules are filed under the name of their output variable, so one key holds all three.
    EXPECT_EQ(fs.rules.count("Hc"), 3u);
    // The variable has to be taken from variables, not outputs: the copies there have no rules to
    // evaluate.
    const Variable& hc = fs.variables.at("Hc");
    EXPECT_EQ(hc.rules.size(), 3u);
    EXPECT_EQ(hc.terms.at("zero").shape.points.size(), 3u);
    // Resolution 8 means 2^8 sample points.
    EXPECT_EQ(hc.terms.at("left").shape.samples.size(), 256u);
    EXPECT_EQ(fs.variables.at("preyD").terms.at("mid").shape.type, MF_TFN);
}

TEST(ExampleKnowledgeBase, CentroidWorkedOutByHand)
{
    // The example with Hc at resolution 2: sample points -1, -1/3, 1/3, 1.
    //   left  (gaussian -1, 0.3): fires with strength 0 at preyD = 0.5
    //   zero  (piece-wise -0.5/0, 0/1, 0.5/0): samples 0, 1/3, 1/3, 0
    //   right (triangular 0, 0.5, 1): samples 0, 0, 2/3, 0
    // preyD = 0.5: near 0, mid 1 (tfn centre), far 0.5 (trapezoid slope (0.5 - 0.25) / 0.5).
    // Aggregate: 0, 1/6, 2/3 + 1/6 - 2/3 * 1/6 = 13/18, 0.
    // q = (1 * 1/6 + 2 * 13/18) / (1/6 + 13/18) = 29/16; Hc = 29/16 / 3 * 2 - 1 = 5/24.
    FuzzySystem fs;
    ASSERT_TRUE(fs.loadFile(dataDir + "/example_hc2.kb"));
    Variable& preyD = fs.variables.at("preyD");
    Variable& hc = fs.variables.at("Hc");
    // Must run before defuzzify, which works on the degrees this call leaves in the terms.
    preyD.fuzzify(0.5f);
    EXPECT_FLOAT_EQ(preyD.terms.at("far").activation, 0.5f);
    EXPECT_NEAR(hc.defuzzify(), 5.0f / 24.0f, 1e-6f);
    EXPECT_NEAR(hc.aggregate[1], 1.0f / 6.0f, 1e-6f);
    EXPECT_NEAR(hc.aggregate[2], 13.0f / 18.0f, 1e-6f);
    // On an output term, activation is the strength of its rule, here the degree of far, and no
    // membership of an input value.
    EXPECT_FLOAT_EQ(hc.terms.at("zero").activation, 0.5f);

    // Nothing perceived: no rule fires and the output is the middle of [-1, 1].
    preyD.fuzzify(noInput);
    // The same system was evaluated just before, so this also shows that no earlier strength
    // lingers.
    EXPECT_EQ(hc.defuzzify(), 0.0f);
}

TEST(ExampleKnowledgeBase, CentroidAtFullResolution)
{
    FuzzySystem fs;
    ASSERT_TRUE(fs.loadFile(dataDir + "/example.kb"));
    Variable& preyD = fs.variables.at("preyD");
    Variable& hc = fs.variables.at("Hc");
    // preyD = 1: only far fires, so Hc is the centroid of zero, symmetric about 0.
    preyD.fuzzify(1.0f);
    // Not an exact comparison, since the rounding of 256 summed samples need not cancel.
    EXPECT_NEAR(hc.defuzzify(), 0.0f, 1e-5f);
    // preyD = 0: only near fires: the half gaussian from -1 with width 0.3 has its mean at
    // -1 + 0.3 * sqrt(2 / pi) = -0.7606; the full-weight sample at -1 pulls the discrete mean
    // about 1% of 0.24 further left.
    preyD.fuzzify(0.0f);
    // The mean distance from -1 is 0.2394, less about 1% is 0.237, hence -0.763. The tolerance
    // covers the approximation.
    EXPECT_NEAR(hc.defuzzify(), -0.763f, 0.002f);
}

namespace {

// The example's arithmetic written out step by step (32-bit floats, double only in the
// exponential and the centroid sums), independently of the engine's code paths.
struct ExampleByHand {
    // 2^8 samples, numbered 0 to 255.
    static const int n = 256; // Hc [-1, 1] at resolution 8
    float left[n], zero[n], right[n];

    // Samples the three output terms once; output() then only scales and combines these curves.
    // The order of operations and the float widths are part of the expected result, so rewriting a
    // formula into an equal one can change the last bit and fail the comparison.
    ExampleByHand()
    {
        // 256 samples have 255 gaps between them, which puts the first at -1 and the last at 1.
        const float step = (1.0f - -1.0f) / 255.0f;
        for (int i = 0; i < n; ++i) {
            // Worked out from the index each time; adding up step would let rounding errors build
            // up and give other bits.
            const float x = static_cast<float>(i) * step + -1.0f;
            const float v = (x - -1.0f) / 0.3f; // gaussian (-1, 0.3)
            const float q = v * v;
            // The square is already rounded to float; just the exponential runs in double before
            // the result is narrowed again.
            left[i] = static_cast<float>(std::exp(static_cast<double>(-q) * 0.5));
            // piece-wise -0.5/0, 0/1, 0.5/0: end values carried on, product before division
            if (x < -0.5f || x > 0.5f)
                zero[i] = 0.0f;
            else if (x <= 0.0f)
                zero[i] = ((x - -0.5f) * (1.0f - 0.0f)) / (0.0f - -0.5f) + 0.0f;
            else
                zero[i] = ((x - 0.0f) * (0.0f - 1.0f)) / (0.5f - 0.0f) + 1.0f;
            // triangular 0, 0.5, 1 as sampled: strict slopes, then the peak
            float r = 0.0f;
            // Both slopes exclude their ends, so x = 0.5 would stay at 0 without the separate peak
            // below.
            if (0.0f < x && x < 0.5f)
                r = (x - 0.0f) / (0.5f - 0.0f);
            if (0.5f < x && x < 1.0f)
                r = (x - 1.0f) / (0.5f - 1.0f);
            // At this resolution the peak falls between samples 191 (x = 0.498) and 192 (x =
            // 0.506), so no sample reaches 1.
            if (x == 0.5f)
                r = 1.0f;
            right[i] = r;
        }
    }

    // Computes Hc for one preyD: the three input degrees, the output curves scaled by them and
    // combined, then the centroid. A NaN input is moved to -1, outside all three input terms, and
    // so ends at the midpoint.
    float output(float x) const
    {
        if (std::isnan(x))
            x = -1.0f; // every degree 0: the same as an input with no term firing
        // Falls from 1 at 0 to 0 at 0.5; x = 0.1 gives (0.1 - 0.5) / -0.5 = 0.8.
        const float near = x < 0.0f || x > 0.5f ? 0.0f : x == 0.0f ? 1.0f : (x - 0.5f) / (0.0f - 0.5f);
        // A triangle around 0.5 with a half width of 0.25; x = 0.3 gives -0.2 / 0.25 + 1 = 0.2.
        const float mid = x < 0.5f - 0.25f || x > 0.5f + 0.25f ? 0.0f
                          : x == 0.5f                         ? 1.0f
                          : x < 0.5f                          ? (x - 0.5f) / 0.25f + 1.0f
                                                              : 1.0f - (x - 0.5f) / 0.25f;
        // Rises from 0.25 and stays at 1 from 0.75 on; x = 0.3 gives 0.05 / 0.5 = 0.1.
        const float far = x < 0.25f || x > 1.0f ? 0.0f : x >= 0.75f ? 1.0f : (x - 0.25f) / (0.75f - 0.25f);
        // One clause per rule: strength min(degree, 1), run strength max(strength, 0).
        const std::pair<const float*, float> fired[] = {
            {left, near > 0.0f ? near : 0.0f}, {right, mid > 0.0f ? mid : 0.0f}, {zero, far > 0.0f ? far : 0.0f}};
        // Starts at zero, the neutral value of the sum below. The order of the entries in fired
        // matters too: with rounding, combining three curves in another order can change the last
        // bit.
        float aggregate[n] = {};
        for (const auto& f : fired)
            for (int i = 0; i < n; ++i) {
                // Scales the curve by the strength and joins it as a + c - a * c: 0.5 and 0.4 give
                // 0.9 - 0.2 = 0.7. A contribution of 0 would change nothing and is passed over.
                const float c = f.first[i] * f.second;
                if (c != 0.0f)
                    aggregate[i] = (aggregate[i] + c) - aggregate[i] * c;
            }
        double sum = 0.0, total = 0.0;
        for (int i = 0; i < n; ++i) {
            // The product is formed in float and only then widened, while the running sums are
            // double.
            sum += static_cast<double>(static_cast<float>(i) * aggregate[i]);
            total += static_cast<double>(aggregate[i]);
        }
        // sum / total is the mean sample index. Divided by 255 it is a fraction of the range, then
        // stretched to width 2 and shifted to start at -1: index 127.5 gives 0.5 * 2 - 1 = 0.
        const float y = static_cast<float>(sum / total / 255.0 * static_cast<double>(1.0f - -1.0f) + -1.0);
        // When nothing fired both sums are 0, and 0 / 0 is NaN; the middle of the range, (1 + -1)
        // * 0.5 = 0, takes its place.
        return std::isnan(y) ? static_cast<float>(static_cast<double>(1.0f + -1.0f) * 0.5) : y;
    }
};

} // namespace

// Compares with EXPECT_EQ and no tolerance, so any change in the order or width of the arithmetic
// shows up here.
TEST(ExampleKnowledgeBase, CrispOutputIsBitForBitTheFormulas)
{
    FuzzySystem fs;
    ASSERT_TRUE(fs.loadFile(dataDir + "/example.kb"));
    Variable& preyD = fs.variables.at("preyD");
    Variable& hc = fs.variables.at("Hc");
    const ExampleByHand byHand;
    for (int i = 0; i < ExampleByHand::n; ++i) {
        // Stops at the first differing sample, since comparing outputs built on different curves
        // would say little.
        ASSERT_EQ(hc.terms.at("left").shape.samples[i], byHand.left[i]) << "left sample " << i;
        ASSERT_EQ(hc.terms.at("zero").shape.samples[i], byHand.zero[i]) << "zero sample " << i;
        ASSERT_EQ(hc.terms.at("right").shape.samples[i], byHand.right[i]) << "right sample " << i;
    }
    // Includes the corners of the input terms, 0, 0.25, 0.5, 0.75 and 1, where the formulas switch
    // branches, and values between them.
    for (float x : {0.0f, 0.03f, 0.1f, 0.2f, 0.25f, 0.3f, 0.37f, 0.45f, 0.5f, 0.55f, 0.62f, 0.7f, 0.75f, 0.8f,
                    0.93f, 1.0f, noInput}) {
        preyD.fuzzify(x);
        EXPECT_EQ(hc.defuzzify(), byHand.output(x)) << "preyD " << x;
    }
}

// In a section whose announced count is not yet reached, a final line feed decides the outcome:
// after it one more, empty line is read and refused, whereas a file ending on its last entry
// simply closes the list.
TEST(KnowledgeBaseFiles, LineEndsFinalLineFeedsAndComments)
{
    const struct {
        const char* file;
        bool valid;
    } cases[] = {
        {"example_crlf.kb", true},            // carriage returns before every line feed
        {"terms_short_no_final_lf.kb", true}, // fewer terms, file ends on the last one
        {"terms_short_final_lf.kb", false},   // the read after the final line feed is empty
        {"rules_short_no_final_lf.kb", true},
        {"rules_short_final_lf.kb", false},
        {"comments.kb", true},              // '%' lines in every section, blank lines between
        {"indented_comment.kb", false},     // a blank before '%' makes it a data line
        {"tab_indented_comment.kb", false}, // and so does a tab
        {"blank_line_in_section.kb", false},
        {"cr_line_in_section.kb", false},
        {"empty.kb", true},
        {"no_such_file.kb", false},
        {".", false}, // a directory opens but cannot be read
    };
    for (const auto& c : cases) {
        // A new system for each file, so nothing from an earlier case can hide a failure.
        FuzzySystem fs;
        EXPECT_EQ(fs.loadFile(dataDir + "/" + c.file), c.valid) << c.file;
        EXPECT_EQ(fs.valid, c.valid) << c.file;
        // The path is recorded even when the file is refused or does not exist.
        EXPECT_EQ(fs.path, dataDir + "/" + c.file) << c.file;
        if (!c.valid) {
            // A refused file must leave nothing half loaded, even if the fault came after complete
            // variables or rules.
            EXPECT_TRUE(fs.variables.empty()) << c.file;
            EXPECT_TRUE(fs.rules.empty()) << c.file;
        }
    }
}

TEST(KnowledgeBaseFiles, CarriageReturnsReadLikePlainLineFeeds)
{
    FuzzySystem plain, crlf;
    ASSERT_TRUE(plain.loadFile(dataDir + "/example.kb"));
    ASSERT_TRUE(crlf.loadFile(dataDir + "/example_crlf.kb"));
    // A carriage return left on the line would show up in this string or in the words and numbers
    // compared below.
    EXPECT_EQ(crlf.version, "1");
    EXPECT_EQ(crlf.compositionType, COMPOSITION_MAX_MIN);
    EXPECT_EQ(crlf.variables.at("Hc").terms.at("right").shape.params,
              plain.variables.at("Hc").terms.at("right").shape.params);
    for (float x : {0.0f, 0.2f, 0.5f, 0.8f, 1.0f}) {
        plain.variables.at("preyD").fuzzify(x);
        crlf.variables.at("preyD").fuzzify(x);
        // Both files describe the same system, so even the rounding has to agree.
        EXPECT_EQ(plain.variables.at("Hc").defuzzify(), crlf.variables.at("Hc").defuzzify()) << x;
    }
}

TEST(KnowledgeBaseFiles, CommentsAreNotCounted)
{
    FuzzySystem fs;
    ASSERT_TRUE(fs.loadFile(dataDir + "/comments.kb"));
    // The '%' lines lie between the terms as well; had they used up the announced count, terms
    // would be lacking here.
    EXPECT_EQ(fs.variables.at("preyD").terms.size(), 2u);
    std::vector<int32_t> indexes;
    for (const auto& r : fs.rules)
        indexes.push_back(r.second.index);
    // Rules are numbered from 1 in the order read, and comment lines leave no gap in the numbers.
    EXPECT_EQ(indexes, (std::vector<int32_t>{1, 2}));
}

TEST(KnowledgeBaseFiles, ShortTermListEndsAtEndOfFile)
{
    FuzzySystem fs;
    ASSERT_TRUE(fs.loadFile(dataDir + "/terms_short_no_final_lf.kb"));
    EXPECT_EQ(fs.variables.at("preyD").terms.size(), 2u);
    FuzzySystem rules;
    ASSERT_TRUE(rules.loadFile(dataDir + "/rules_short_no_final_lf.kb"));
    // The rule list may end early in the same way as the term list, and the codes of its header
    // still apply.
    EXPECT_EQ(rules.rules.size(), 2u);
    EXPECT_EQ(rules.compositionType, COMPOSITION_MAX_PROD);
}

TEST(KnowledgeBaseFiles, RefusedFileKeepsOnlyTheCodesOfItsLastCompleteHeader)
{
    FuzzySystem fs;
    // The header of the rules is complete, and the refusal comes later, in the list that follows
    // it.
    EXPECT_FALSE(fs.loadFile(dataDir + "/rules_short_final_lf.kb"));
    EXPECT_EQ(fs.version, "");
    // These three codes come from the refused file and outlive it, while version and the contents
    // are emptied.
    EXPECT_EQ(fs.compositionType, COMPOSITION_MAX_PROD);
    EXPECT_EQ(fs.inferenceType, INFERENCE_PROD);
    EXPECT_EQ(fs.defuzzifierType, DEFUZZIFIER_CENTER_OF_SUMS);
}

// Goes through the changes on one object: full to empty by a valid file, then full to empty by a
// refused one. Contents of the previous file must survive neither.
TEST(KnowledgeBaseFiles, LoadingIntoAValidSystemStartsAfresh)
{
    FuzzySystem fs;
    ASSERT_TRUE(fs.loadFile(dataDir + "/example.kb"));
    ASSERT_TRUE(fs.loadFile(dataDir + "/empty.kb"));
    EXPECT_TRUE(fs.variables.empty());
    EXPECT_EQ(fs.version, "");
    ASSERT_TRUE(fs.loadFile(dataDir + "/example.kb"));
    EXPECT_FALSE(fs.loadFile(dataDir + "/no_such_file.kb"));
    EXPECT_TRUE(fs.variables.empty());
    EXPECT_FALSE(fs.valid);
}

// Top-level lines, each followed by a newline.
TEST(KnowledgeBaseLines, TopLevel)
{
    // Announces zero terms, so the next line is read as a further variable or as a top-level line.
    const std::string oneVariable = "v [0, 1] [2] [input] [0]\n";
    // The counts and versions are checked for refused texts too, where they must be 0 and empty.
    const struct {
        std::string text;
        bool valid;
        size_t variables;
        const char* version;
    } cases[] = {
        {".fuzzyvariables[2]\n" + oneVariable + "w [0, 1] [2] [output] [0]\n", true, 2, ""},
        {".fuzzyvariables 1\n" + oneVariable, true, 1, ""},
        {".fuzzyvariables\t1\n" + oneVariable, true, 1, ""},
        {".fuzzyvariables [1]\n" + oneVariable, false, 0, ""}, // the count token is the blank
        {".fuzzyvariables\n", false, 0, ""},
        {".fuzzyvariables[2147483648]\n", false, 0, ""},
        {".fuzzyvariables[-1]\n", false, 0, ""},
        {".fuzzyvariables[0]\n", true, 0, ""},
        {".fuzzyvariables[2]\n" + oneVariable, false, 0, ""}, // one block short
        {".fuzzyvariables[1]\n" + oneVariable + "w [0, 1] [2] [output] [0]\n", true, 1, ""}, // extra ignored
        {".fuzzyvariablesXY[1]\n" + oneVariable, false, 0, ""}, // still a variables line: count "XY"
        {".FuzzyVariables[1]\nnot a variable line\n", true, 0, ""},
        {".version [1.0]\n", true, 0, " "},
        {".version[1.0]\n", true, 0, "1.0"},
        {".version[1]\n.version[2]\n", true, 0, "2"},
        {".version\n", true, 0, ""},
        {".fuzzyrules [0] [max-min] [min] [centroid]\n", false, 0, ""}, // no variables yet
        {"free text\n\n\r\n.other\n", true, 0, ""},
        {"", true, 0, ""},
    };
    for (const auto& c : cases) {
        FuzzySystem fs;
        EXPECT_EQ(loadText(fs, c.text), c.valid) << c.text;
        EXPECT_EQ(fs.valid, c.valid) << c.text;
        EXPECT_EQ(fs.variables.size(), c.variables) << c.text;
        EXPECT_EQ(fs.version, c.version) << c.text;
    }
}

TEST(KnowledgeBaseLines, VariableLines)
{
    // The resolution is cut to a whole number and held between 2 and 16: 8.9 gives 8, 20 gives 16
    // and 1 gives 2. For refused lines the values after false are placeholders that are not
    // compared.
    const struct {
        const char* line;
        bool valid;
        float min, max;
        int32_t resolution;
        bool isInput;
    } cases[] = {
        {"preyD [0 , 1e-1] [8 samples] [input] [0]", true, 0, 0.1f, 8, true},
        {"preyD [0, 1] [8.9] [input] [0] trailing words", true, 0, 1, 8, true},
        {"\tpreyD [0, 1] [20] [output] [0]", true, 0, 1, 16, false},
        {"  preyD [-1, 1, 5] [1] [output] [0]", true, -1, 1, 2, false},
        {"preyD [0, 1e40] [8] [input] [0]", true, 0, INFINITY, 8, true},
        {"preyD [0, 1] [8] [input] [0]\r", true, 0, 1, 8, true},
        {"preyD [0] [8] [input] [0]", false, 0, 0, 0, false},
        {"preyD [0, abc] [8] [input] [0]", false, 0, 0, 0, false},
        {"preyD [0, 1] [8] [ input ] [0]", false, 0, 0, 0, false},
        {"preyD [0, 1] [8] [Input] [0]", false, 0, 0, 0, false},
        {"preyD [0, 1e400] [8] [input] [0]", false, 0, 0, 0, false},
        {"preyD [0, 1] [2147483648] [input] [0]", false, 0, 0, 0, false},
        {"preyD [0, 1] [x] [input] [0]", false, 0, 0, 0, false},
        {"preyD [0, 1] [8] [input] []", false, 0, 0, 0, false},
        {"preyD [0, 1] [8] [input]", false, 0, 0, 0, false},
        {"", false, 0, 0, 0, false},
        {"   ", false, 0, 0, 0, false},
        {"\r", false, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        FuzzySystem fs;
        EXPECT_EQ(loadText(fs, std::string(".fuzzyvariables[1]\n") + c.line + "\n"), c.valid) << c.line;
        // The second condition covers a line that was wrongly refused: at() below would throw and
        // end the whole table instead of reporting one case.
        if (!c.valid || !fs.valid)
            continue;
        const Variable& v = fs.variables.at("preyD");
        EXPECT_EQ(v.min, c.min) << c.line;
        // 1e40 fits a double but overflows a float, so max becomes infinite and the line is still
        // accepted; 1e400 does not even fit a double and is refused.
        EXPECT_FLOAT_EQ(v.max, c.max) << c.line;
        EXPECT_EQ(v.resolution, c.resolution) << c.line;
        EXPECT_EQ(v.isInput, c.isInput) << c.line;
        EXPECT_TRUE(v.terms.empty()) << c.line;
    }
}

TEST(KnowledgeBaseLines, TermLines)
{
    typedef std::vector<float> F;
    // Named shapes fill params and leave points empty; piece-wise does the reverse. Points come
    // out sorted by x, a repeated x keeps its first value, and a third number in a point is
    // dropped, as in 0/0/9. Surplus parameters of the other shapes are dropped too.
    const struct {
        const char* line;
        bool valid;
        MembershipFunctionType type;
        F params;
        std::vector<std::pair<float, float>> points;
    } cases[] = {
        {"near [gaussian] [0.5, 0.1, 7]", true, MF_GAUSSIAN, {0.5f, 0.1f}, {}},
        {"near [gaussian] [0.5]", false, MF_NONE, {}, {}},
        {"near [triangular] [0,0.5 ,1]", true, MF_TRIANGULAR, {0, 0.5f, 1}, {}},
        {"near [trapezoidal] [0, 0.2, 0.5, 1]", true, MF_TRAPEZOIDAL, {0, 0.2f, 0.5f, 1}, {}},
        {"near [trapezoidal] [0, 0.2, 0.5]", false, MF_NONE, {}, {}},
        {"\tnear [tfn] [1, 0.5, 0.5] tail", true, MF_TFN, {1, 0.5f, 0.5f}, {}},
        {"near [gfn] [0, 1, 2]", true, MF_GFN, {0, 1, 2}, {}},
        {"near [qfn] [0, 1, 2]", true, MF_QFN, {0, 1, 2}, {}},
        {"near [efn] [0, 1, 2]", true, MF_EFN, {0, 1, 2}, {}},
        {"near [piece-wise] [0/0, 1/1]", true, MF_PIECE_WISE, {}, {{0, 0}, {1, 1}}},
        {"near [piece-wise] [0/0 1/1]", true, MF_PIECE_WISE, {}, {{0, 0}, {1, 1}}},
        {"near [piece-wise] [0/0,,1/1]", true, MF_PIECE_WISE, {}, {{0, 0}, {1, 1}}},
        {"near [piece-wise] [1/1, 0/0/9]", true, MF_PIECE_WISE, {}, {{0, 0}, {1, 1}}},
        {"near [piece-wise] [0/0, 0/1]", true, MF_PIECE_WISE, {}, {{0, 0}}},
        {"near [piece-wise] [0.5]", false, MF_NONE, {}, {}},
        {"near [piece-wise] [0.5 / 1]", false, MF_NONE, {}, {}},
        {"near [piece-wise] []", false, MF_NONE, {}, {}},
        {"near [piece-wise] [0/0, x/1]", false, MF_NONE, {}, {}},
        {"near [sigmoid] [0, 1]", false, MF_NONE, {}, {}},
        {"near [Gaussian] [0, 1]", false, MF_NONE, {}, {}},
        {"near [] [0, 1]", false, MF_NONE, {}, {}},
        {"near[gaussian] [0.5, 0.1]", false, MF_NONE, {}, {}},
        {"", false, MF_NONE, {}, {}},
    };
    for (const auto& c : cases) {
        FuzzySystem fs;
        // Exactly one term is announced, so the line under test is read as a term whatever it
        // holds, even when it is empty.
        const std::string text = std::string(".fuzzyvariables[1]\nv [0, 1] [2] [input] [1]\n") + c.line + "\n";
        EXPECT_EQ(loadText(fs, text), c.valid) << c.line;
        if (!c.valid || !fs.valid)
            continue;
        const Term& t = fs.variables.at("v").terms.at("near");
        EXPECT_EQ(t.shape.type, c.type) << c.line;
        EXPECT_EQ(t.shape.params, c.params) << c.line;
        // Copied into plain pairs so that it can be compared with the vector in the table.
        const std::vector<std::pair<float, float>> points(t.shape.points.begin(), t.shape.points.end());
        EXPECT_EQ(points, c.points) << c.line;
        EXPECT_EQ(t.variableName, "v") << c.line;
        // The samples follow the resolution of the variable, 2 here, which gives 2^2 = 4.
        EXPECT_EQ(t.shape.samples.size(), 4u) << c.line;
    }
}

TEST(KnowledgeBaseLines, Sections)
{
    // In the first case the count of three makes the reader take the line of variable b as a term,
    // and "0, 1" is no known shape.
    const struct {
        const char* label;
        const char* text;
        bool valid;
    } cases[] = {
        {"three terms announced, two given, next variable read as a term",
         ".fuzzyvariables[2]\na [0, 1] [2] [input] [3]\n x [triangular] [0, 0, 1]\n y [triangular] [0, 1, 1]\n"
         "b [0, 1] [2] [output] [0]\n",
         false},
        {"two variables of one name",
         ".fuzzyvariables[2]\na [0, 1] [2] [input] [0]\na [0, 1] [2] [output] [0]\n", false},
        {"two sections of variables",
         ".fuzzyvariables[1]\na [0, 1] [2] [input] [0]\n.fuzzyvariables[1]\nb [0, 1] [2] [output] [0]\n", true},
        {"a variable repeated in a later section",
         ".fuzzyvariables[1]\na [0, 1] [2] [input] [0]\n.fuzzyvariables[1]\na [0, 1] [2] [output] [0]\n", false},
        {"variables count ends the file early", ".fuzzyvariables[1]\n", false},
    };
    for (const auto& c : cases) {
        FuzzySystem fs;
        EXPECT_EQ(loadText(fs, c.text), c.valid) << c.label;
    }
}

// Both lines count towards the two announced terms, yet one term remains, so a repeated term
// replaces the earlier one, whereas a repeated variable makes the file invalid.
TEST(KnowledgeBaseLines, LaterTermOfANameWins)
{
    FuzzySystem fs;
    ASSERT_TRUE(loadText(fs, ".fuzzyvariables[1]\nv [0, 1] [2] [input] [2]\n"
                             "x [triangular] [0, 0, 1]\nx [gaussian] [0.5, 0.2]\n"));
    ASSERT_EQ(fs.variables.at("v").terms.size(), 1u);
    EXPECT_EQ(fs.variables.at("v").terms.at("x").shape.type, MF_GAUSSIAN);
}
