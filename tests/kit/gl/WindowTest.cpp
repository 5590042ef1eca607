// Tests that need a window and a GL context; CTest runs this program under Xvfb.
#include "kit/App.h"
#include "kit/Assets.h"
#include "kit/Camera.h"
#include "kit/Draw.h"
#include "kit/Params.h"
#include "kit/TextureFont.h"

#include "imgui.h"

#include <GL/gl.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> events;

struct Rgb {
    int r, g, b;
};

// Reads the pixel at (x, y) in window pixels, y growing downwards.
Rgb pixel(int x, int y, int height)
{
    std::array<unsigned char, 4> p{};
    glReadPixels(x, height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    return {p[0], p[1], p[2]};
}

class LifecycleApp : public kit::App {
public:
    explicit LifecycleApp(bool failInSetup) : failInSetup_(failInSetup) {}
    ~LifecycleApp() override { events.push_back("destroyed"); }
    void prepareSettings(kit::Settings& s) override
    {
        events.push_back("prepareSettings");
        s.setTitle("kit lifecycle test");
        s.setWindowSize(320, 240);
        s.setFrameRate(1000.0f);
    }
    void setup() override
    {
        events.push_back("setup");
        samples = getMsaaSamples();
        glGetIntegerv(GL_SAMPLES, &glSamples);
        glGetIntegerv(GL_DEPTH_BITS, &depthBits);
        glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
        if (failInSetup_)
            kit::loadAssetFrom({"/nonexistent-folder"}, "./font/SourceSansPro-It.otf");
    }
    void update() override
    {
        events.push_back("update");
        if (++frames_ == 3)
            quit();
    }
    void draw() override { events.push_back("draw"); }
    void shutdown() override { events.push_back("shutdown"); }

    static int samples;
    static GLint glSamples, depthBits, stencilBits;

private:
    bool failInSetup_;
    int frames_ = 0;
};

int LifecycleApp::samples = -1;
GLint LifecycleApp::glSamples = -1, LifecycleApp::depthBits = -1, LifecycleApp::stencilBits = -1;

TEST(Launch, RunsTheHooksInOrderAndEndsAfterTheDrawOfTheQuittingFrame)
{
    events.clear();
    EXPECT_EQ(kit::launch(new LifecycleApp(false), kit::RendererOptions(), "kit_gl_tests", 0, nullptr), 0);
    const std::vector<std::string> expected = {"prepareSettings", "setup", "update", "draw", "update",
                                               "draw", "update", "draw", "shutdown", "destroyed"};
    EXPECT_EQ(events, expected);
    // 16 samples asked for; the window has what the display offers (Xvfb's Mesa: 4), and the
    // kit reports that, not the request.
    EXPECT_EQ(LifecycleApp::samples, LifecycleApp::glSamples);
    EXPECT_LE(LifecycleApp::samples, 16);
    EXPECT_EQ(LifecycleApp::depthBits, 24);
    EXPECT_EQ(LifecycleApp::stencilBits, 0) << "nothing uses stencil";
}

TEST(Launch, AFailingSetupWritesOneLineEndsWithoutShutdownAndReturns1)
{
    events.clear();
    testing::internal::CaptureStderr();
    const int status = kit::launch(new LifecycleApp(true), kit::RendererOptions(), "Tester", 0, nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"prepareSettings", "setup", "destroyed"}));
    EXPECT_EQ(err.rfind("Tester: ", 0), 0u) << err;
    EXPECT_NE(err.find("./font/SourceSansPro-It.otf"), std::string::npos) << err;
    EXPECT_NE(err.find("/nonexistent-folder"), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
}

// Draws one scene per frame and reads its pixels back before the swap.
class PixelApp : public kit::App {
public:
    void prepareSettings(kit::Settings& s) override
    {
        s.setTitle("kit pixel test");
        s.setWindowSize(400, 300);
    }
    void setup() override
    {
        font = kit::TextureFont::create(
            kit::Font(kit::loadAssetFrom({KIT_FONT_DIR}, "SourceSansPro-Black.otf"), 60.0f));
        texturesBeforeDraw = font->hasTextures();
    }
    void draw() override
    {
        const int w = getWindowWidth(), h = getWindowHeight();
        kit::setViewport(0, 0, w, h);
        kit::enableVerticalSync(false);
        kit::clear(kit::ColorA(220 / 255.0f, 221 / 255.0f, 220 / 255.0f, 1.0f));
        background = pixel(5, 5, h);

        // Window pixels, y down, through the camera helpers.
        kit::setMatrices(kit::CameraOrtho(0.0f, float(w), float(h), 0.0f, -10.0f, 10.0f));
        kit::color(1.0f, 0.0f, 0.0f);
        kit::drawSolidRect(kit::Rectf(60.0f, 20.0f, 10.0f, 40.0f)); // corners in any order
        rectInside = pixel(30, 30, h);
        rectOutside = pixel(30, 50, h);

        kit::color(kit::webColor("darkorange"));
        kit::drawSolidCircle({100.0f, 30.0f}, 15.0f);
        circleCentre = pixel(100, 30, h);
        circleOutside = pixel(100, 50, h);

        // A square with a square hole, filled by the odd rule.
        kit::Path2d path;
        for (float s : {40.0f, 16.0f}) {
            path.moveTo({200.0f - s, 50.0f - s});
            path.lineTo({200.0f + s, 50.0f - s});
            path.lineTo({200.0f + s, 50.0f + s});
            path.lineTo({200.0f - s, 50.0f + s});
            path.close();
        }
        kit::color(0.0f, 0.0f, 1.0f);
        kit::drawSolid(path);
        hole = pixel(200, 50, h);
        ring = pixel(200, 20, h);

        // Straight alpha: half white over black.
        kit::color(0.0f, 0.0f, 0.0f);
        kit::drawSolidRect(kit::Rectf(300.0f, 10.0f, 340.0f, 50.0f));
        kit::enableAlphaBlending();
        kit::color(1.0f, 1.0f, 1.0f, 0.5f);
        kit::drawSolidRect(kit::Rectf(300.0f, 10.0f, 340.0f, 50.0f));
        kit::disableAlphaBlending();
        blended = pixel(320, 30, h);

        // Matrices: a translated, scaled rectangle, then restored.
        kit::pushMatrices();
        kit::translate({50.0f, 150.0f});
        kit::scale(10.0f, 10.0f);
        kit::color(0.0f, 1.0f, 0.0f);
        kit::drawSolidRect(kit::Rectf(-1.0f, -1.0f, 1.0f, 1.0f));
        kit::popMatrices();
        moved = pixel(50, 150, h);
        kit::drawSolidRect(kit::Rectf(-1.0f, -1.0f, 1.0f, 1.0f)); // near the origin again
        restored = pixel(50, 150, h);

        // Text in black, baseline at y = 250, scale 0.5, no snapping.
        kit::color(0.0f, 0.0f, 0.0f);
        kit::TextOptions options;
        options.pixelSnap = false;
        options.scale = 0.5f;
        const kit::Vec2f extent = font->measureString("MMMM");
        font->drawString("MMMM", {20.0f, 250.0f}, options);
        darkInText = 0;
        darkAboveText = 0;
        for (int x = 20; x < 20 + int(extent.x * 0.5f); ++x) {
            for (int y = 250 - int(extent.y * 0.5f); y < 250; ++y)
                darkInText += pixel(x, y, h).r < 100;
            for (int y = 200; y < 250 - int(extent.y * 0.5f) - 2; ++y)
                darkAboveText += pixel(x, y, h).r < 100;
        }
        textArea = int(extent.x * 0.5f) * int(extent.y * 0.5f);
        texturesAfterDraw = font->hasTextures();
        quit();
    }

    kit::TextureFontRef font;
    bool texturesBeforeDraw = true, texturesAfterDraw = false;
    Rgb background{}, rectInside{}, rectOutside{}, circleCentre{}, circleOutside{}, hole{}, ring{};
    Rgb blended{}, moved{}, restored{};
    int darkInText = 0, darkAboveText = 0, textArea = 0;
};

// Keeps what the app read, since launch deletes the app.
class KeptPixelApp : public PixelApp {
public:
    ~KeptPixelApp() override
    {
        kept = *this;
    }
    static PixelApp kept;
};
PixelApp KeptPixelApp::kept;

TEST(Drawing, ShapesColoursBlendingMatricesAndTextLandOnTheExpectedPixels)
{
    ASSERT_EQ(kit::launch(new KeptPixelApp, kit::RendererOptions(), "kit_gl_tests", 0, nullptr), 0);
    const PixelApp& r = KeptPixelApp::kept;
    auto expectColour = [](const Rgb& p, int red, int green, int blue, const char* what) {
        EXPECT_NEAR(p.r, red, 2) << what;
        EXPECT_NEAR(p.g, green, 2) << what;
        EXPECT_NEAR(p.b, blue, 2) << what;
    };
    expectColour(r.background, 220, 221, 220, "clear colour");
    expectColour(r.rectInside, 255, 0, 0, "solid rectangle");
    expectColour(r.rectOutside, 220, 221, 220, "below the rectangle");
    expectColour(r.circleCentre, 255, 140, 0, "darkorange circle");
    expectColour(r.circleOutside, 220, 221, 220, "outside the circle");
    expectColour(r.ring, 0, 0, 255, "filled ring");
    expectColour(r.hole, 220, 221, 220, "even-odd hole");
    EXPECT_NEAR(r.blended.r, 128, 3) << "half white over black";
    expectColour(r.moved, 0, 255, 0, "translated and scaled");
    expectColour(r.restored, 0, 255, 0, "unchanged where the small rectangle is not");
    EXPECT_FALSE(r.texturesBeforeDraw);
    EXPECT_TRUE(r.texturesAfterDraw);
    EXPECT_GT(r.darkInText, r.textArea / 3) << "glyph ink between baseline and cap height";
    EXPECT_EQ(r.darkAboveText, 0);
}

// Keys through a real window: typed with xdotool; a key the panel's text field takes must not
// reach keyDown, and every other key reaches it once.
class KeyApp : public kit::App {
public:
    void prepareSettings(kit::Settings& s) override
    {
        s.setTitle("kit key test");
        s.setWindowSize(400, 300);
    }
    void setup() override
    {
        panel = kit::Params::create("Keys", 250, 100, kit::ColorA(0.3f, 0.3f, 0.3f, 0.4f));
        panel->addParam("Number:", &number);
    }
    void keyDown(kit::KeyEvent e) override
    {
        all.push_back(e);
        if (e.getChar() == 0) // modifier keys arrive too, without a character
            return;
        typed.push_back(e.getChar());
    }
    // Each step waits, frame by frame, for the effect of the one before; xdotool runs in the
    // background so that the loop keeps turning (the panel sees a click only in a later frame).
    void update() override
    {
        ++frame;
        ++waited;
        const bool timedOut = waited > 600;
        if (step == 0 && frame == 3) {
            xdotool("key u x space U KP_Add alt+x");
            next();
        } else if (step == 1 && (typed.size() >= 5 || timedOut)) {
            xdotool("mousemove " + std::to_string(fieldX) + " " + std::to_string(fieldY) +
                    " click 1 sleep 0.3 key 5");
            next();
        } else if (step == 2 && (number != 7 || timedOut)) {
            numberWhileEditing = number;
            xdotool("key Escape");
            next();
        } else if (step == 3 && waited > 15) {
            xdotool("mousemove 390 290 click 1 sleep 0.3 key u");
            next();
        } else if (step == 4 && (typed.size() >= 6 || timedOut)) {
            quit();
        }
    }
    void next()
    {
        ++step;
        waited = 0;
    }
    void draw() override
    {
        kit::clear(kit::ColorA(0.0f, 0.0f, 0.0f, 1.0f));
        panel->draw();
        const ImGuiStyle& style = ImGui::GetStyle();
        fieldX = int(16.0f + 250.0f * 0.6f + 30.0f);
        fieldY = int(16.0f + ImGui::GetFrameHeight() + style.WindowPadding.y + ImGui::GetFrameHeight() / 2);
    }
    void xdotool(const std::string& commands)
    {
        const std::string command =
            "xdotool search --name '^kit key test$' windowfocus --sync " + commands + " &";
        status |= std::system(command.c_str());
    }

    kit::ParamsRef panel;
    std::int32_t number = 7, numberWhileEditing = 0;
    std::string typed;
    std::vector<kit::KeyEvent> all;
    int frame = 0, step = 0, waited = 0, fieldX = 0, fieldY = 0, status = 0;
};

struct KeptKeys {
    std::string typed;
    std::vector<kit::KeyEvent> all;
    std::int32_t numberWhileEditing = 0;
    int status = -1;
} keptKeys;

class KeptKeyApp : public KeyApp {
public:
    ~KeptKeyApp() override { keptKeys = {typed, all, numberWhileEditing, status}; }
};

TEST(Keys, CharactersReachKeyDownUnlessThePanelTakesThem)
{
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool is not installed";
    KeyApp* app = new KeptKeyApp;
        ASSERT_EQ(kit::launch(app, kit::RendererOptions(), "kit_gl_tests", 0, nullptr), 0);
    EXPECT_EQ(keptKeys.status, 0) << "xdotool failed";
    // The '5' and the Escape that ends the editing go to the field; the next 'u' reaches the app.
    EXPECT_EQ(keptKeys.typed, "ux U+u");
    // Each key once, with its own code (GLFW's: GLFW_KEY_U is 'U' whatever the case typed) and
    // modifiers: the keypad's '+' too, and Alt+x, which types nothing under X11, with character 0.
    // Modifier keys themselves are left out.
    std::vector<std::array<int, 3>> got;
    for (const kit::KeyEvent& e : keptKeys.all)
        if (e.code < GLFW_KEY_LEFT_SHIFT || e.code > GLFW_KEY_MENU)
            got.push_back({static_cast<unsigned char>(e.character), e.code, e.modifiers});
    const std::vector<std::array<int, 3>> expected = {
        {'u', 'U', 0},           {'x', 'X', 0}, {' ', ' ', 0}, {'U', 'U', GLFW_MOD_SHIFT},
        {'+', GLFW_KEY_KP_ADD, 0}, {0, 'X', GLFW_MOD_ALT}, {'u', 'U', 0}};
    EXPECT_EQ(got, expected);
    EXPECT_NE(keptKeys.numberWhileEditing, 7) << "the field took the 5";
}

} // namespace
