/*
 * Tests the text helpers that split, trim and convert strings. nextToken and skipBlanks work on a
 * position owned by the caller and move it forward, so calls that share one position build on each
 * other and depend on their order. toInteger and toReal convert the number at the front of the
 * text and ignore what follows it, throwing std::invalid_argument when there is no number and
 * std::out_of_range when it lies beyond what they can read.
 */
#include "fuzzy/TextTokens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {
const std::string::size_type npos = std::string::npos;
}

TEST(NextToken, WalksBracketedFieldsAndLeavesPositionAsTheReadersExpect)
{
    const std::string text = "[0, 1] [8]";
    std::string::size_type pos = 0;
    EXPECT_EQ(nextToken(text, "[]", pos), "0, 1");
    EXPECT_EQ(pos, 6u); // on the blank after the first ']'
    // Probes with a copy, so pos stays at 6 for the skipBlanks call below.
    std::string::size_type again = pos;
    EXPECT_EQ(nextToken(text, "[]", again), " "); // why the readers skip blanks first
    skipBlanks(text, pos);
    EXPECT_EQ(pos, 7u);
    EXPECT_EQ(nextToken(text, "[]", pos), "8");
    // 10 is the length of the text: the closing bracket at index 9 has been passed, and one more
    // call is needed before pos becomes npos.
    EXPECT_EQ(pos, 10u);
    EXPECT_EQ(nextToken(text, "[]", pos), "");
    EXPECT_EQ(pos, npos);
    EXPECT_EQ(nextToken(text, "[]", pos), ""); // still nothing from no position
}

TEST(NextToken, RunOfDelimitersCountsAsOne)
{
    const std::string text = "0/0,,1/1";
    std::string::size_type pos = 0;
    EXPECT_EQ(nextToken(text, ", ", pos), "0/0");
    EXPECT_EQ(nextToken(text, ", ", pos), "1/1");
    EXPECT_EQ(nextToken(text, ", ", pos), "");
}

TEST(NextToken, OnlyDelimitersGivesEmptyTokenAndEndPosition)
{
    std::string::size_type pos = 0;
    EXPECT_EQ(nextToken("[]", "[]", pos), "");
    EXPECT_EQ(pos, 2u);
    pos = 0;
    EXPECT_EQ(nextToken("", "[]", pos), "");
    // In an empty text position 0 is already the end, hence npos here, whereas the bracket-only
    // text started before its end and stopped at its length 2.
    EXPECT_EQ(pos, npos);
}

TEST(Trim, Cases)
{
    EXPECT_EQ(trim("\r\n\r", "\r\n"), "");
    EXPECT_EQ(trim("a\rb\r\n", "\r\n"), "a\rb");
    EXPECT_EQ(trim("\tname\t", "\t"), "name");
    EXPECT_EQ(trimLeft("  a  ", " "), "a  ");
    EXPECT_EQ(trimRight("  a  ", " "), "  a");
    EXPECT_EQ(trimLeft("   ", " "), "");
    EXPECT_EQ(trimRight("", " "), "");
}

TEST(SkipBlanks, StopsAtTabsAndAtTheEnd)
{
    std::string::size_type pos = 0;
    skipBlanks("  \tx", pos);
    EXPECT_EQ(pos, 2u);
    pos = 1;
    skipBlanks("a  ", pos);
    EXPECT_EQ(pos, 3u);
}

TEST(ToInteger, Cases)
{
    EXPECT_EQ(toInteger("  12abc"), 12);
    EXPECT_EQ(toInteger("\t-7"), -7);
    EXPECT_EQ(toInteger("8.9"), 8);
    EXPECT_EQ(toInteger("2147483647"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit a 32-bit int, and the minus sign
    // applies only after the literal is read.
    EXPECT_EQ(toInteger("-2147483648"), -2147483647 - 1);
    EXPECT_THROW(toInteger("abc"), std::invalid_argument);
    EXPECT_THROW(toInteger(""), std::invalid_argument);
    EXPECT_THROW(toInteger(" "), std::invalid_argument);
    EXPECT_THROW(toInteger("2147483648"), std::out_of_range);
    EXPECT_THROW(toInteger("-2147483649"), std::out_of_range);
    EXPECT_THROW(toInteger("99999999999999999999999"), std::out_of_range);
}

TEST(ToReal, Cases)
{
    EXPECT_FLOAT_EQ(toReal("1e-1"), 0.1f);
    EXPECT_EQ(toReal(" -0.25xyz"), -0.25f);
    EXPECT_EQ(toReal("5"), 5.0f);
    EXPECT_EQ(toReal("1e40"), INFINITY); // beyond float, within double: no failure
    EXPECT_EQ(toReal("-1e40"), -INFINITY);
    EXPECT_EQ(toReal("1e-400"), 0.0f); // too small for a double: reads as 0
    // 1e400 exceeds even a double, whose largest value is about 1.8e308; 1e40 above exceeds only
    // the float limit of about 3.4e38.
    EXPECT_THROW(toReal("1e400"), std::out_of_range);
    EXPECT_THROW(toReal("abc"), std::invalid_argument);
    EXPECT_THROW(toReal(""), std::invalid_argument);
    EXPECT_THROW(toReal("."), std::invalid_argument);
    EXPECT_EQ(toReal(".5"), 0.5f);
    EXPECT_EQ(toReal("5."), 5.0f);
    EXPECT_EQ(toReal("+2e1x"), 20.0f);
    EXPECT_EQ(toReal("3e"), 3.0f);   // an exponent without digits is not part of the number
    EXPECT_EQ(toReal("0x10"), 0.0f); // plain decimal only
    EXPECT_THROW(toReal("inf"), std::invalid_argument);
    EXPECT_THROW(toReal("nan"), std::invalid_argument);
}
