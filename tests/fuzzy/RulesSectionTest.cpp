/*
 * Each test puts a fixed block of variables in front of a rules section, loads the text into a new
 * FuzzySystem, and then inspects the result. The header tests cover how the count and the three
 * codes are read. The rule-line tests cover which spellings are accepted and how a rule is tied to
 * its variables: antecedents and consequent are pointers into the system's own variables, and the
 * consequent variable also receives the rule and the header's codes. A rejected rule line makes
 * the whole load fail and empties rules and variables, but the codes of a complete header stay.
 */
#include "fuzzy/FuzzySystem.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// preyD (near, far), predD (far), Hc (zero, left), and names that hold "then" or join to one key.
const std::string variables = ".fuzzyvariables[6]\n"
                              "preyD [0, 1] [2] [input] [2]\n near [triangular] [0, 0, 1]\n far [triangular] [0, 1, 1]\n"
                              "predD [0, 1] [2] [input] [1]\n far [triangular] [0, 1, 1]\n"
                              "Hc [-1, 1] [2] [output] [2]\n zero [triangular] [-1, 0, 1]\n left [triangular] [-1, -1, 0]\n"
                              "a_b [0, 1] [2] [input] [1]\n c [triangular] [0, 1, 1]\n"
                              "a [0, 1] [2] [input] [1]\n b_c [triangular] [0, 1, 1]\n"
                              "athens [0, 1] [2] [input] [1]\n x [triangular] [0, 1, 1]\n";

// The variables come first because rule lines refer to variables and terms by name. Returns what
// load() reports.
bool loadRules(FuzzySystem& fs, const std::string& section)
{
    std::istringstream stream(variables + section);
    return fs.load(stream);
}

// Keys have the form variable_term and come out in sorted order, not in the order of the line:
// predD_far precedes preyD_near even when preyD is written first.
std::vector<std::string> clauseKeys(const Rule& rule)
{
    std::vector<std::string> keys;
    for (const auto& c : rule.antecedents)
        keys.push_back(c.first);
    return keys;
}

} // namespace

// Free text is allowed before the first bracket and after the last, but the bracket contents must
// match exactly, including case and without padding. The count must be a number that fits:
// 4294967296 is 2^32, too large for 32 bits. The count is 0 in the accepted rows, so no rule line
// has to follow.
TEST(RulesHeader, Lines)
{
    const struct {
        const char* header;
        bool valid;
        // The codes are 0 for max-min, min and centroid, and 1 for max-prod, prod and
        // center-of-sums.
        int32_t composition, inference, defuzzifier;
    } cases[] = {
        {".fuzzyrules [0] [max-min] [min] [centroid]", true, 0, 0, 0},
        {".fuzzyrules[0][max-min][prod][center-of-sums]", true, 0, 1, 1},
        {".fuzzyrulesXY [0] [max-prod] [min] [centroid]", true, 1, 0, 0},
        {".fuzzyrules any text [0] [max-prod] [prod] [centroid] ignored\r", true, 1, 1, 0},
        {".fuzzyrules 2 max-min min centroid", false, 0, 0, 0},
        {".fuzzyrules [0] [max-min] [ min ] [centroid]", false, 0, 0, 0},
        {".fuzzyrules [0] [Max-Min] [min] [centroid]", false, 0, 0, 0},
        {".fuzzyrules [0] [max-min] [min]", false, 0, 0, 0},
        {".fuzzyrules [x] [max-min] [min] [centroid]", false, 0, 0, 0},
        {".fuzzyrules [] [max-min] [min] [centroid]", false, 0, 0, 0},
        {".fuzzyrules [4294967296] [max-min] [min] [centroid]", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        FuzzySystem fs;
        EXPECT_EQ(loadRules(fs, std::string(c.header) + "\n"), c.valid) << c.header;
        EXPECT_EQ(fs.compositionType, c.composition) << c.header;
        EXPECT_EQ(fs.inferenceType, c.inference) << c.header;
        EXPECT_EQ(fs.defuzzifierType, c.defuzzifier) << c.header;
        EXPECT_TRUE(fs.rules.empty()) << c.header;
    }
}

// Either part may come first, and text such as "rule 3:" may precede it. Runs of spaces and a
// trailing carriage return are accepted, but a tab inside a clause is not. "and" may touch the
// bracket before it but needs a space after it. The keywords are found even inside other words, so
// "diff" fails through its "if" and "athens" through its "then".
TEST(RuleLines, Lines)
{
    typedef std::vector<std::string> Keys;
    const struct {
        const char* line;
        bool valid;
        // Two different clauses can share a key: "a_b is c" and "a is b_c" both join to a_b_c,
        // which leaves one entry.
        Keys keys;
        // When the line has several consequents only the first is kept. nullptr skips the checks
        // on Hc, for rejected lines and for the row whose consequent is preyD.
        const char* consequent; // term of Hc
    } cases[] = {
        {"if (preyD is near) then (Hc is zero)", true, {"preyD_near"}, "zero"},
        {"rule 3: if (preyD is near) then (Hc is zero)", true, {"preyD_near"}, "zero"},
        {"then (Hc is zero) if (preyD is near)", true, {"preyD_near"}, "zero"},
        {"if (preyD   is  near) then (Hc is zero)", true, {"preyD_near"}, "zero"},
        {"  if (preyD is near) then (Hc is left)\r", true, {"preyD_near"}, "left"},
        {"if (preyD is near)and (predD is far) then (Hc is zero)", true, {"predD_far", "preyD_near"}, "zero"},
        {"if (preyD is near) and (preyD is near) then (Hc is zero)", true, {"preyD_near"}, "zero"},
        {"if (preyD is near) then (Hc is zero) and (Hc is left)", true, {"preyD_near"}, "zero"},
        {"if (a_b is c) and (a is b_c) then (Hc is zero)", true, {"a_b_c"}, "zero"},
        {"if (Hc is zero) then (preyD is near)", true, {"Hc_zero"}, nullptr}, // roles are not tested
        {"if (preyD is near) and(predD is far) then (Hc is zero)", false, {}, nullptr},
        {"if (preyD is near)(predD is far) then (Hc is zero)", false, {}, nullptr},
        {"if ((preyD is near)) then (Hc is zero)", false, {}, nullptr},
        {"if (preyD is near)) then (Hc is zero)", false, {}, nullptr},
        {"if preyD is near) then (Hc is zero)", false, {}, nullptr},
        {"if (preyD is near) and then (Hc is zero)", false, {}, nullptr},
        {"if (preyD is near) or (predD is far) then (Hc is zero)", false, {}, nullptr},
        {"if (preyD is near) then (Hc is zero) % note", false, {}, nullptr},
        {"if (preyD is near) then ((Hc is zero))", false, {}, nullptr},
        {"if (preyD is near now) then (Hc is zero)", false, {}, nullptr},
        {"if (preyD near) then (Hc is zero)", false, {}, nullptr},
        {"if (preyD\tis near) then (Hc is zero)", false, {}, nullptr},
        {"If (preyD is near) Then (Hc is zero)", false, {}, nullptr},
        {"if (preyD is near)", false, {}, nullptr},
        {"if () then (Hc is zero)", false, {}, nullptr},
        {"if then (Hc is zero)", false, {}, nullptr},
        {"if (preyD is near) then", false, {}, nullptr},
        {"if (preyD is middle) then (Hc is zero)", false, {}, nullptr},
        {"if (aqD is near) then (Hc is zero)", false, {}, nullptr},
        {"if (preyD is near) then (Hc is right)", false, {}, nullptr},
        {"diff: if (preyD is near) then (Hc is zero)", false, {}, nullptr},
        {"if (athens is x) then (Hc is zero)", false, {}, nullptr}, // "then" inside a name
        {"", false, {}, nullptr},
    };
    for (const auto& c : cases) {
        FuzzySystem fs;
        // max-prod and prod have non-zero codes, so a stored code can be told from 0.
        const std::string section = std::string(".fuzzyrules [1] [max-prod] [prod] [centroid]\n") + c.line + "\n";
        EXPECT_EQ(loadRules(fs, section), c.valid) << c.line;
        // The variables had been read before the bad line, yet they are gone after the failed
        // load.
        if (!c.valid) {
            EXPECT_TRUE(fs.rules.empty()) << c.line;
            EXPECT_TRUE(fs.variables.empty()) << c.line;
            EXPECT_EQ(fs.compositionType, COMPOSITION_MAX_PROD) << c.line; // the header was complete
            continue;
        }
        ASSERT_EQ(fs.rules.size(), 1u) << c.line;
        const Rule& rule = fs.rules.begin()->second;
        EXPECT_EQ(rule.index, 1) << c.line;
        EXPECT_EQ(clauseKeys(rule), c.keys) << c.line;
        if (c.consequent) {
            Variable& hc = fs.variables.at("Hc");
            // Compares addresses, not names: the rule must refer to the very objects held by fs.
            EXPECT_EQ(rule.consequentVariable, &hc) << c.line;
            EXPECT_EQ(rule.consequentTerm, &hc.terms.at(c.consequent)) << c.line;
            ASSERT_EQ(hc.rules.size(), 1u) << c.line;
            // Keyed by the number of distinct clauses: a repeated clause counts once.
            EXPECT_EQ(hc.rules.begin()->first, static_cast<int32_t>(c.keys.size())) << c.line;
            EXPECT_EQ(hc.andOperator, &product) << c.line;
            EXPECT_EQ(hc.inferenceType, INFERENCE_PROD) << c.line;
        }
    }
}

// The pointers stay valid only as long as the variables and terms inside the system keep their
// addresses, so a change of container or a copy of the system has to respect that.
TEST(RuleLines, ClausesPointIntoTheSystemsOwnVariables)
{
    FuzzySystem fs;
    ASSERT_TRUE(loadRules(fs, ".fuzzyrules [1] [max-min] [min] [centroid]\n"
                              "if (preyD is near) and (predD is far) then (Hc is zero)\n"));
    // Taken from the consequent variable's own rules, not from fs.rules, so the links are checked
    // there as well.
    const Rule& rule = fs.variables.at("Hc").rules.begin()->second;
    EXPECT_EQ(rule.antecedents.at("preyD_near").first, &fs.variables.at("preyD"));
    EXPECT_EQ(rule.antecedents.at("preyD_near").second, &fs.variables.at("preyD").terms.at("near"));
    EXPECT_EQ(rule.antecedents.at("predD_far").second, &fs.variables.at("predD").terms.at("far"));
    // The key is 2 because the rule has two distinct clauses.
    EXPECT_EQ(fs.variables.at("Hc").rules.begin()->first, 2);
}

// Being declared as input or output plays no part: the variable after "then" gets the rule and the
// codes, and the one after "if" gets no rule.
TEST(RuleLines, InputConsequentReceivesTheRuleAndTheCodes)
{
    FuzzySystem fs;
    ASSERT_TRUE(loadRules(fs, ".fuzzyrules [1] [max-prod] [min] [center-of-sums]\n"
                              "if (Hc is zero) then (preyD is near)\n"));
    const Variable& preyD = fs.variables.at("preyD");
    EXPECT_EQ(preyD.rules.size(), 1u);
    // The inference here is min, so product can only come from the max-prod composition.
    EXPECT_EQ(preyD.andOperator, &product);
    EXPECT_EQ(preyD.defuzzifierType, DEFUZZIFIER_CENTER_OF_SUMS);
    EXPECT_TRUE(fs.variables.at("Hc").rules.empty());
}

// Rules of both sections are kept, three in all, while the system's codes are those of the later
// header. The comment line between the first two rules doesn't use up the count of 2.
TEST(RuleLines, SecondSectionOverwritesCodesAndRestartsIndexes)
{
    FuzzySystem fs;
    ASSERT_TRUE(loadRules(fs, ".fuzzyrules [2] [max-min] [min] [centroid]\n"
                              "if (preyD is near) then (Hc is zero)\n"
                              "% skipped\n"
                              "if (preyD is far) then (Hc is left)\n"
                              ".fuzzyrules [1] [max-prod] [prod] [center-of-sums]\n"
                              "if (predD is far) then (Hc is zero)\n"));
    EXPECT_EQ(fs.compositionType, COMPOSITION_MAX_PROD);
    EXPECT_EQ(fs.inferenceType, INFERENCE_PROD);
    std::vector<int32_t> indexes;
    for (const auto& r : fs.rules)
        indexes.push_back(r.second.index);
    // Numbering starts again at 1 in each section, so an index alone doesn't identify a rule.
    EXPECT_EQ(indexes, (std::vector<int32_t>{1, 2, 1}));
    // The consequent variable has the codes of the header of its last rule.
    EXPECT_EQ(fs.variables.at("Hc").andOperator, &product);
}

// Such a header is still accepted and its codes are stored. Read as a rule, "not a rule" would
// make the load fail, so success shows that no rule line was taken.
TEST(RuleLines, CountZeroOrNegativeReadsNoRuleLine)
{
    for (const char* count : {"0", "-3"}) {
        FuzzySystem fs;
        // The line after the header is read at top level, where it is ignored.
        ASSERT_TRUE(loadRules(fs, std::string(".fuzzyrules [") + count + "] [max-prod] [min] [centroid]\n"
                                                                    "not a rule\n"))
            << count;
        EXPECT_TRUE(fs.rules.empty());
        EXPECT_EQ(fs.compositionType, COMPOSITION_MAX_PROD);
    }
}
