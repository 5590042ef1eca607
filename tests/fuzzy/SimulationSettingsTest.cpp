/*
 * Checks how option lines turn into the integer codes of a SimulationSettings object, both through
 * readSettingsFile for whole files and through the readers for single lines. The files come from
 * the folder FUZZY_TEST_DATA, while the line tests pass their text directly. Refused input is
 * tested as closely as accepted input, since a failed read still leaves an object whose path and
 * codes must be predictable.
 */
#include "fuzzy/SimulationSettings.h"

#include <gtest/gtest.h>

namespace {
const std::string dataDir = FUZZY_TEST_DATA;
}

TEST(SimulationSettingsFile, Files)
{
    const struct {
        const char* file;
        bool result;
        int32_t composition, inference, defuzzifier;
    } cases[] = {
        // comments, blank line, CR after a closing bracket, blank in column 1, text after the
        // bracket, empty brackets before the word, other case and other keywords ignored
        {"settings_valid.kb", true, 1, 1, 1},
        {"settings_no_final_lf.kb", true, 1, 1, 0},
        {"settings_empty.kb", true, 0, 0, 0},
        // without a closing bracket the CR becomes part of the word
        {"settings_cr_unclosed.kb", false, 1, 0, 0},
        {"settings_refused_line.kb", false, 1, 0, 0},
        {"no_such_file.kb", false, 0, 0, 0},
        {".", false, 0, 0, 0}, // a directory opens but cannot be read
    };
    for (const auto& c : cases) {
        SimulationSettings settings;
        const std::string path = dataDir + "/" + c.file;
        EXPECT_EQ(settings.readSettingsFile(path), c.result) << c.file;
        // Path and codes behave differently on failure: settings_refused_line.kb leaves the path
        // empty but keeps composition 1, so codes are not rolled back.
        EXPECT_EQ(settings.path, c.result ? path : "") << c.file;
        EXPECT_EQ(settings.compositionType, c.composition) << c.file;
        EXPECT_EQ(settings.inferenceType, c.inference) << c.file;
        EXPECT_EQ(settings.defuzzifierType, c.defuzzifier) << c.file;
    }
}

TEST(SimulationSettingsFile, RefusedFileKeepsTheEarlierPath)
{
    SimulationSettings settings;
    ASSERT_TRUE(settings.readSettingsFile(dataDir + "/settings_empty.kb"));
    EXPECT_FALSE(settings.readSettingsFile(dataDir + "/settings_refused_line.kb"));
    EXPECT_EQ(settings.path, dataDir + "/settings_empty.kb");
}

TEST(SimulationSettingsLine, Words)
{
    // The word is the first non-empty text between brackets and must match exactly: [][prod] still
    // gives 1, while blanks inside the brackets or a capital P refuse the line.
    const struct {
        const char* line;
        bool accepted;
        int32_t code;
    } cases[] = {
        {".inferenceType [prod]", true, 1},
        {".inferenceType[prod]", true, 1},
        {".inferenceType [][prod]", true, 1},
        {".inferenceTypeXY [prod] tail", true, 1},
        {".inferenceType [min]\r", true, 0},
        {".inferenceType prod", false, 9},
        {".inferenceType [ prod ]", false, 9},
        {".inferenceType []", false, 9},
        {".inferenceType [Prod]", false, 9},
        {".inferenceType [prod\r", false, 9},
    };
    for (const auto& c : cases) {
        SimulationSettings settings;
        // 9 is neither of the codes expected from the accepted lines, so finding it afterwards
        // shows that a refused line wrote nothing; starting from 0 would hide a wrongly stored
        // min.
        settings.inferenceType = static_cast<InferenceType>(9);
        EXPECT_EQ(settings.readInferenceType(c.line), c.accepted) << c.line;
        EXPECT_EQ(settings.inferenceType, c.code) << c.line;
    }
    SimulationSettings settings;
    EXPECT_TRUE(settings.readCompositionType(".compositionType [max-prod]"));
    EXPECT_EQ(settings.compositionType, COMPOSITION_MAX_PROD);
    EXPECT_FALSE(settings.readCompositionType(".compositionType [max-max]"));
    EXPECT_EQ(settings.compositionType, COMPOSITION_MAX_PROD);
    EXPECT_TRUE(settings.readDefuzzifierType(".defuzzifierType [center-of-sums]"));
    EXPECT_EQ(settings.defuzzifierType, DEFUZZIFIER_CENTER_OF_SUMS);
    EXPECT_FALSE(settings.readDefuzzifierType(".defuzzifierType [centre-of-sums]"));
}
