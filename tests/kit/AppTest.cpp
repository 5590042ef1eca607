/*
 * Checks the application's frame pacing, quit request, window state and antialiasing fallback,
 * then the routing of key input. The pacing and fallback tests are tables of inputs and expected
 * results passed to free functions. The key test replays press, character and flush steps into a
 * router, gathers what each call returns and compares the whole list at the end, so that order,
 * duplicates and losses all count.
 */
#include "kit/App.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

namespace {

TEST(App, FrameRateStartsOnAt60AndSettingARateSwitchesTheLimitOn)
{
    kit::App app;
    EXPECT_TRUE(app.isFrameRateEnabled());
    EXPECT_FLOAT_EQ(app.getFrameRate(), 60.0f);

    app.disableFrameRate();
    EXPECT_FALSE(app.isFrameRateEnabled());
    EXPECT_FLOAT_EQ(app.getFrameRate(), 60.0f); // the rate is kept while off

    // FLT_MAX has to come back bit for bit, hence the exact comparison below. Setting a rate is
    // also what turns the limit on again after the disable above.
    app.setFrameRate(FLT_MAX);
    EXPECT_TRUE(app.isFrameRateEnabled());
    EXPECT_EQ(app.getFrameRate(), FLT_MAX);
    // Switched off once more, so that the last check sees the limit turned on by setFrameRate(60)
    // and not left on from the FLT_MAX call.
    app.disableFrameRate();
    app.setFrameRate(60.0f);
    EXPECT_TRUE(app.isFrameRateEnabled());
}

TEST(App, QuitIsAPlainRequestAndWindowSizeIsState)
{
    kit::App app;
    EXPECT_FALSE(app.isQuitRequested());
    app.quit();
    EXPECT_TRUE(app.isQuitRequested());

    app.setWindowSize(1280, 720);
    EXPECT_EQ(app.getWindowWidth(), 1280);
    EXPECT_EQ(app.getWindowHeight(), 720);
    // The ratio needs a floating-point division: 1280 / 720 is about 1.778, where integers would
    // give 1.
    EXPECT_FLOAT_EQ(app.getWindowAspectRatio(), 1280.0f / 720.0f);
    EXPECT_FALSE(app.isFullScreen());
}

// The request itself comes first, then the powers of two below it, then 0. A request that is no
// power of two still goes in front: 6 gives 6, 4, 2, 0. Request 0 gives a single 0, not two.
TEST(App, MsaaFallbackTriesTheRequestThenFewerSamplesThenNone)
{
    struct Case {
        int requested;
        std::vector<int> order;
    };
    const Case cases[] = {
        {16, {16, 8, 4, 2, 0}},
        {8, {8, 4, 2, 0}},
        {4, {4, 2, 0}},
        {2, {2, 0}},
        {0, {0}},
        {6, {6, 4, 2, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kit::msaaFallback(c.requested), c.order) << "requested " << c.requested;
}

TEST(App, NextFrameIsDueOneIntervalLaterButNeverInThePast)
{
    struct Case {
        double due, now;
        float fps;
        double expected;
    };
    const Case cases[] = {
        {10.0, 10.001, 50.0f, 10.02},  // on time: one interval after the last due time
        {10.0, 10.019, 50.0f, 10.02},  // the frame took nearly all of its interval
        {10.0, 10.5, 50.0f, 10.5},     // late: start afresh from now, no hurrying to catch up
        {10.0, 10.0, FLT_MAX, 10.0},   // the largest float rate paces nothing
    };
    for (const Case& c : cases)
        EXPECT_NEAR(kit::nextFrameDue(c.due, c.now, c.fps), c.expected, 1e-9)
            << "due " << c.due << " now " << c.now << " fps " << c.fps;
}

// Key routing: GLFW's key and character events as a window delivers them within one event poll
// (each case ends with the poll's end, flush), and the KeyEvents the application gets.
struct Input {
    // Flush ends a poll in the middle of a case; its value is ignored.
    enum Kind { Press, Char, Flush } kind;
    int value;    // key code or code point
    int mods = 0; // for Press
};

struct Delivered {
    // Unsigned, so that 0xE9 compares as 233 even where char is signed; 0 stands for an event
    // without a character.
    int character; // as an unsigned 8-bit value
    int code;
    int mods;
    bool operator==(const Delivered& o) const
    {
        return character == o.character && code == o.code && mods == o.mods;
    }
};

// GoogleTest finds this operator through the argument's namespace and uses it to print failed
// comparisons, so it must stay in the same namespace as Delivered.
std::ostream& operator<<(std::ostream& out, const Delivered& d)
{
    return out << "{" << d.character << ", " << d.code << ", " << d.mods << "}";
}

// A character joins the press before it in the same poll and makes one event with it. A press that
// gets none before the next press or flush goes out with character 0, except that Enter, Tab,
// Backspace and Escape carry their control codes. A character without a waiting press gets
// GLFW_KEY_UNKNOWN and no modifiers. One beyond 8 bits still uses up its press but is delivered as
// 0.
TEST(KeyRouter, EachPressReachesTheApplicationOnceWithItsOwnCharacterCodeAndModifiers)
{
    constexpr int shift = GLFW_MOD_SHIFT, alt = GLFW_MOD_ALT, ctrl = GLFW_MOD_CONTROL;
    constexpr int unknown = GLFW_KEY_UNKNOWN;
    using I = Input;
    struct Case {
        const char* what;
        std::vector<Input> inputs;
        std::vector<Delivered> expected;
    };
    // Codes can be written as 'X' or ' ' because GLFW numbers its printable keys by their ASCII
    // values, letters in upper case.
    const Case cases[] = {
        {"a letter and its character", {{I::Press, GLFW_KEY_X}, {I::Char, 'x'}}, {{'x', 'X', 0}}},
        {"space", {{I::Press, GLFW_KEY_SPACE}, {I::Char, ' '}}, {{' ', ' ', 0}}},
        {"shift, then an upper-case letter",
         {{I::Press, GLFW_KEY_LEFT_SHIFT, shift}, {I::Press, GLFW_KEY_U, shift}, {I::Char, 'U'}},
         {{0, GLFW_KEY_LEFT_SHIFT, shift}, {'U', 'U', shift}}},
        {"a held key repeats",
         {{I::Press, GLFW_KEY_X}, {I::Char, 'x'}, {I::Press, GLFW_KEY_X}, {I::Char, 'x'}},
         {{'x', 'X', 0}, {'x', 'X', 0}}},
        {"Alt+x typing nothing, then u in a later poll",
         {{I::Press, GLFW_KEY_X, alt}, {I::Flush, 0}, {I::Press, GLFW_KEY_U}, {I::Char, 'u'}},
         {{0, 'X', alt}, {'u', 'U', 0}}},
        {"Alt+x typing nothing, then u in the same poll",
         {{I::Press, GLFW_KEY_X, alt}, {I::Press, GLFW_KEY_U}, {I::Char, 'u'}},
         {{0, 'X', alt}, {'u', 'U', 0}}},
        {"Alt+x typing nothing, then a character of no key (an input method)",
         {{I::Press, GLFW_KEY_X, alt}, {I::Flush, 0}, {I::Char, 0xE9}},
         {{0, 'X', alt}, {0xE9, unknown, 0}}},
        {"Alt+x typing x", {{I::Press, GLFW_KEY_X, alt}, {I::Char, 'x'}}, {{'x', 'X', alt}}},
        {"Ctrl+x: GLFW sends no character", {{I::Press, GLFW_KEY_X, ctrl}}, {{0, 'X', ctrl}}},
        {"keypad digit with Num Lock on", {{I::Press, GLFW_KEY_KP_5}, {I::Char, '5'}},
         {{'5', GLFW_KEY_KP_5, 0}}},
        {"keypad digit with Num Lock off", {{I::Press, GLFW_KEY_KP_5}}, {{0, GLFW_KEY_KP_5, 0}}},
        {"keypad operator", {{I::Press, GLFW_KEY_KP_ADD}, {I::Char, '+'}}, {{'+', GLFW_KEY_KP_ADD, 0}}},
        {"keypad Enter", {{I::Press, GLFW_KEY_KP_ENTER}}, {{'\r', GLFW_KEY_KP_ENTER, 0}}},
        {"control keys",
         {{I::Press, GLFW_KEY_ENTER}, {I::Press, GLFW_KEY_TAB}, {I::Press, GLFW_KEY_BACKSPACE},
          {I::Press, GLFW_KEY_ESCAPE}, {I::Press, GLFW_KEY_RIGHT}, {I::Press, GLFW_KEY_F1}},
         {{'\r', GLFW_KEY_ENTER, 0}, {'\t', GLFW_KEY_TAB, 0}, {'\b', GLFW_KEY_BACKSPACE, 0},
          {27, GLFW_KEY_ESCAPE, 0}, {0, GLFW_KEY_RIGHT, 0}, {0, GLFW_KEY_F1, 0}}},
        {"a character beyond 8 bits", {{I::Press, GLFW_KEY_E}, {I::Char, 0x20AC}}, {{0, 'E', 0}}},
        {"a key GLFW has no code for", {{I::Press, unknown}, {I::Char, 0xDF}}, {{0xDF, unknown, 0}}},
        {"a character of no key", {{I::Char, 'q'}}, {{'q', unknown, 0}}},
        {"a poll without events", {{I::Flush, 0}}, {}},
    };
    for (const Case& c : cases) {
        // A new router for each case, since a waiting press is carried from one call to the next.
        kit::KeyRouter router;
        std::vector<Delivered> got;
        auto take = [&got](const std::vector<kit::KeyEvent>& events) {
            for (const kit::KeyEvent& e : events)
                got.push_back({static_cast<unsigned char>(e.getChar()), e.code, e.modifiers});
        };
        for (const Input& in : c.inputs) {
            if (in.kind == Input::Press)
                take(router.press(in.value, in.mods));
            else if (in.kind == Input::Char)
                take(router.character(static_cast<unsigned int>(in.value)));
            else
                take(router.flush());
        }
        // Brings out a press still waiting for its character, as in the Ctrl+x case. Where nothing
        // waits, the extra flush must add no event.
        take(router.flush()); // the poll ends
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

} // namespace
