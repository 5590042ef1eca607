/*
 * Checks a settings panel first as the list of rows it keeps, then drawn in ImGui frames with a
 * simulated mouse. Each row holds the address of a variable owned by the test, which drawing reads
 * and a click may write, so the variables must live as long as the panel is used. Only the fixture
 * creates an ImGui context, and it destroys it after each test, which lets the test of drawing
 * without one run in the same process.
 */
#include "kit/Params.h"

#include "imgui.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(Params, RowsAreKeptAsDataInOrderWithTheirBindings)
{
    // Declared before the panel and so destroyed after it, because the rows keep their addresses.
    bool on = true, shown = false;
    std::int32_t choice = 1, count = 0;
    float energy = 0.5f;
    kit::Params panel("Brindle", 250, 300, kit::ColorA(0.3f, 0.3f, 0.3f, 0.4f));
    EXPECT_EQ(panel.name(), "Brindle");
    EXPECT_EQ(panel.width(), 250);
    EXPECT_EQ(panel.height(), 300);
    EXPECT_EQ(panel.color(), kit::ColorA(0.3f, 0.3f, 0.3f, 0.4f));

    panel.addParam("Draw:", &on);
    panel.addParam("Shown:", &shown, true);
    panel.addParam("Color coding:", {" - ", "Risk", "Group", "State"}, &choice);
    panel.addSeparator();
    panel.addParam("Prey energy:", &energy, true);
    panel.addParam("Prey deaths:", &count, true);

    using K = kit::Params::Kind;
    struct Expected {
        const char* label;
        K kind;
        void* address;
        bool readOnly;
    };
    const Expected expected[] = {
        {"Draw:", K::Bool, &on, false},          {"Shown:", K::Bool, &shown, true},
        {"Color coding:", K::Enum, &choice, false}, {"", K::Separator, nullptr, false},
        {"Prey energy:", K::Float, &energy, true},  {"Prey deaths:", K::Int32, &count, true},
    };
    const auto& rows = panel.rows();
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].label, expected[i].label) << i;
        EXPECT_EQ(rows[i].kind, expected[i].kind) << i;
        EXPECT_EQ(rows[i].address, expected[i].address) << i;
        EXPECT_EQ(rows[i].readOnly, expected[i].readOnly) << i;
    }
    // Rows are numbered in the order of adding, and the separator takes an index like the others,
    // so row 3 is the separator.
    EXPECT_EQ(rows[2].enumLabels, (std::vector<std::string>{" - ", "Risk", "Group", "State"}));
    EXPECT_TRUE(rows[3].options.empty());
    EXPECT_TRUE(rows[0].enumLabels.empty());

    panel.clear();
    EXPECT_TRUE(panel.rows().empty());
    EXPECT_EQ(panel.name(), "Brindle") << "clear keeps the bar";
    panel.addParam("Draw:", &on);
    EXPECT_EQ(panel.rows().size(), 1u);
}

TEST(Params, DrawWithoutAPanelContextDoesNothing)
{
    bool on = true;
    kit::Params panel("Brindle", 250, 300, kit::ColorA(0.3f, 0.3f, 0.3f, 0.4f));
    panel.addParam("Draw:", &on);
    // The precondition of this test. With a context present, draw() would run outside a begun
    // frame, so the test stops here instead.
    ASSERT_EQ(ImGui::GetCurrentContext(), nullptr);
    panel.draw();
    EXPECT_TRUE(on);
}

// The panel drawn into a real ImGui frame (no GL: the frame is built, not rendered), with a
// mouse click on a row's value: read-write switches change, read-only ones do not.
class PanelFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Without a file name ImGui neither loads nor saves window settings, so positions from an
        // earlier run cannot move the rows.
        io.IniFilename = nullptr;
        // No platform backend fills these in, and NewFrame needs a display size and a time step.
        io.DisplaySize = ImVec2(1280.0f, 720.0f);
        io.DeltaTime = 1.0f / 60.0f;
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // Asking for the pixels builds the font atlas, which NewFrame needs and a renderer would
        // otherwise do; the pixels themselves are not used.
        io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
    }
    void TearDown() override { ImGui::DestroyContext(); }

    // One frame with the mouse at `mouse`, pressed or not; returns the rectangle of the item
    // drawn last by the frame before (ImGui reports item rectangles only inside the frame).
    void frame(kit::Params& panel, ImVec2 mouse, bool down)
    {
        ImGuiIO& io = ImGui::GetIO();
        // The mouse state has to be set before NewFrame, which turns it into hovering and clicks,
        // and the panel has to be drawn between NewFrame and Render.
        io.MousePos = mouse;
        io.MouseDown[0] = down;
        ImGui::NewFrame();
        panel.draw();
        ImGui::Render();
    }
};

TEST_F(PanelFrame, ClickingASwitchWritesTheBoundBoolUnlessItIsReadOnly)
{
    bool writable = false, locked = false;
    std::int32_t choice = 2, deaths = 7;
    float energy = 0.25f;
    kit::Params panel("Brindle", 250, 300, kit::ColorA(0.3f, 0.3f, 0.3f, 0.4f));
    panel.addParam("Writable:", &writable);
    panel.addParam("Locked:", &locked, true);
    panel.addParam("Choice:", {" - ", "Prey", "Group"}, &choice);
    panel.addSeparator();
    panel.addParam("Energy:", &energy, true);
    panel.addParam("Deaths:", &deaths, true);

    // At (-1, -1) the mouse is outside the display, so nothing is hovered while the window takes
    // its place and size.
    frame(panel, ImVec2(-1, -1), false); // lays the window out
    frame(panel, ImVec2(-1, -1), false);
    // The check boxes sit in the value column (60 % of the width from the panel's left edge at
    // 16) of the first two rows, below the title bar.
    const ImGuiStyle& style = ImGui::GetStyle();
    // Read after the first frames, because the frame height depends on the font that NewFrame
    // makes current.
    const float rowHeight = ImGui::GetFrameHeight() + style.ItemSpacing.y;
    const float firstRow = 16.0f + ImGui::GetFrameHeight() + style.WindowPadding.y;
    // The middle of the square box. With ImGui's default font and style the frame height is 19, so
    // x is 16 + 150 + 9.5 = 175.5, and the two clicks fall at y = 52.5 and 75.5.
    const float boxX = 16.0f + 250.0f * 0.6f + ImGui::GetFrameHeight() / 2.0f;
    // A check box switches on release over the item that was pressed. The first frame hovers with
    // the button up, so that the second counts as a new press.
    auto click = [&](float y) {
        frame(panel, ImVec2(boxX, y), false);
        frame(panel, ImVec2(boxX, y), true);
        frame(panel, ImVec2(boxX, y), false);
    };
    click(firstRow + ImGui::GetFrameHeight() / 2.0f);
    EXPECT_TRUE(writable);
    click(firstRow + rowHeight + ImGui::GetFrameHeight() / 2.0f);
    EXPECT_FALSE(locked);
    // Still true, so the second click did not land on the first row and switch it back.
    EXPECT_TRUE(writable);
    EXPECT_EQ(choice, 2);
    EXPECT_EQ(deaths, 7);
    EXPECT_FLOAT_EQ(energy, 0.25f);
}

// With two labels the valid indices are 0 and 1, so for 9 draw() must check the index before
// taking a label, and must not clamp the variable it is bound to.
TEST_F(PanelFrame, AnOutOfRangeListValueIsShownNotChanged)
{
    std::int32_t choice = 9;
    kit::Params panel("Brindle", 250, 300, kit::ColorA(0.3f, 0.3f, 0.3f, 0.4f));
    panel.addParam("Choice:", {" - ", "Prey"}, &choice);
    frame(panel, ImVec2(-1, -1), false);
    EXPECT_EQ(choice, 9);
}

} // namespace
