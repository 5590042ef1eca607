// GL state that text and batched drawing leave behind for the drawing after them.
#include "kit/App.h"
#include "kit/Assets.h"
#include "kit/Batch.h"
#include "kit/Camera.h"
#include "kit/Draw.h"
#include "kit/TextBatch.h"
#include "kit/TextureFont.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// The GL state a text draw may change, as read back after it.
struct TextState {
    GLboolean texture, blend;
    GLint src, dst, env, binding;
};

// Asks GL itself, so it needs a current context and is called only from within draw. The texture
// environment mode has its own query, apart from glGetIntegerv.
TextState textState()
{
    TextState s{};
    s.texture = glIsEnabled(GL_TEXTURE_2D);
    s.blend = glIsEnabled(GL_BLEND);
    glGetIntegerv(GL_BLEND_SRC, &s.src);
    glGetIntegerv(GL_BLEND_DST, &s.dst);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &s.env);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.binding);
    return s;
}

// One situation before a string is drawn, and what was found after it.
struct TextCase {
    // The fields up to env are set up before the draw and are also what the test expects
    // afterwards; after is filled in by StateApp::draw.
    const char* what;
    bool blend, texture;
    GLenum src, dst, env;
    TextState after;
};

// The cases differ in every setting, so a draw that ended by setting fixed values, instead of
// those it found, would fail at least one of them.
std::array<TextCase, 3> textCases = {{
    {"the display's: blending on, straight alpha", true, false, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_MODULATE, {}},
    {"the world's: blending off", false, false, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_MODULATE, {}},
    {"texturing on, another blend function and mode", false, true, GL_ONE, GL_ZERO, GL_REPLACE, {}},
}};
// A copy with results of its own, so the batch runs do not overwrite those of drawString. It must
// be defined after textCases, since globals of one file are initialised in order.
std::array<TextCase, 3> batchCases = textCases;
GLuint ownTexture = 0;
std::array<unsigned char, 4> coveredPixel{}, dotPixel{};
// These start as GL_TRUE so that the test fails if draw never gets as far as reading them.
GLboolean vertexArrayAfter = GL_TRUE, colourArrayAfter = GL_TRUE;
bool textArraysAfter = false;

// Does all its work in the first frame and leaves the results in the globals above, because launch
// deletes the app before the test can look at it.
class StateApp : public kit::App {
public:
    void prepareSettings(kit::Settings& s) override
    {
        s.setTitle("kit state test");
        s.setWindowSize(200, 100);
    }
    void setup() override
    {
        font = kit::TextureFont::create(
            kit::Font(kit::loadAssetFrom({KIT_FONT_DIR}, "SourceSansPro-Regular.otf"), 30.0f));
    }
    void draw() override
    {
        const int w = getWindowWidth(), h = getWindowHeight();
        kit::setViewport(0, 0, w, h);
        kit::setMatrices(kit::CameraOrtho(0.0f, float(w), float(h), 0.0f, -10.0f, 10.0f));
        kit::clear(kit::ColorA(1, 1, 1, 1));
        // A texture name other than 0 is bound once, ahead of both loops. Text that unbinds its
        // page by binding 0, instead of the texture it found, is thus noticed.
        glGenTextures(1, &ownTexture);
        glBindTexture(GL_TEXTURE_2D, ownTexture);
        for (TextCase& c : textCases) {
            // Each case sets all its state anew, so it does not depend on what the string before
            // it left behind.
            c.blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
            c.texture ? glEnable(GL_TEXTURE_2D) : glDisable(GL_TEXTURE_2D);
            glBlendFunc(c.src, c.dst);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLint>(c.env));
            font->drawString("Ag", {10.0f, 40.0f});
            c.after = textState();
        }
        for (TextCase& c : batchCases) {
            c.blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
            c.texture ? glEnable(GL_TEXTURE_2D) : glDisable(GL_TEXTURE_2D);
            glBlendFunc(c.src, c.dst);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLint>(c.env));
            // A fresh batch for each case, so only this one string is drawn in it.
            kit::TextBatch texts;
            texts.add(*font, "Ag", {10.0f, 40.0f}, kit::ColorA(0, 0, 0, 1));
            texts.draw();
            c.after = textState();
            // Gathers over all the cases, so one array left enabled in any of them stays recorded.
            textArraysAfter = textArraysAfter || glIsEnabled(GL_VERTEX_ARRAY) ||
                              glIsEnabled(GL_TEXTURE_COORD_ARRAY) || glIsEnabled(GL_COLOR_ARRAY);
        }
        // The last case ends with texturing on, GL_ONE and GL_ZERO as blend function and
        // GL_REPLACE. The shapes below need plain colours and straight alpha, so these are set
        // back by hand.
        glDisable(GL_TEXTURE_2D);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

        // Later primitives cover earlier ones; each keeps its own colour and alpha.
        kit::clear(kit::ColorA(1, 1, 1, 1));
        kit::enableAlphaBlending();
        kit::Batch batch;
        batch.solidRect(kit::Rectf(100, 20, 160, 80), kit::ColorA(1, 0, 0, 1));
        batch.solidCircle({130, 50}, 10.0f, kit::ColorA(0, 0, 1, 1));
        batch.solidCircle({130, 50}, 10.0f, kit::ColorA(0, 1, 0, 0.5f));
        batch.solidCircle({30, 50}, 10.0f, kit::ColorA(0, 0, 0, 0.0f)); // invisible
        batch.draw();
        kit::disableAlphaBlending();
        vertexArrayAfter = glIsEnabled(GL_VERTEX_ARRAY);
        colourArrayAfter = glIsEnabled(GL_COLOR_ARRAY);
        // GL counts rows from the bottom while the camera here has y growing downwards, so y = 50
        // in a window 100 high is row 100 - 1 - 50 = 49.
        glReadPixels(130, h - 1 - 50, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, coveredPixel.data());
        glReadPixels(30, h - 1 - 50, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, dotPixel.data());
        quit();
    }
    kit::TextureFontRef font;
};

TEST(DrawState, TextPutsBackTheStateItChangedAndBatchesDisableTheirArrays)
{
    ASSERT_EQ(kit::launch(new StateApp, kit::RendererOptions(), "kit_gl_tests", 0, nullptr), 0);
    EXPECT_FALSE(textArraysAfter);
    // Both ways of drawing must meet the same promise, so their cases go through one set of
    // checks.
    std::vector<TextCase> cases(textCases.begin(), textCases.end());
    cases.insert(cases.end(), batchCases.begin(), batchCases.end());
    for (const TextCase& c : cases) {
        EXPECT_EQ(c.after.blend, c.blend ? GL_TRUE : GL_FALSE) << c.what;
        EXPECT_EQ(c.after.texture, c.texture ? GL_TRUE : GL_FALSE) << c.what;
        EXPECT_EQ(c.after.src, static_cast<GLint>(c.src)) << c.what;
        EXPECT_EQ(c.after.dst, static_cast<GLint>(c.dst)) << c.what;
        EXPECT_EQ(c.after.env, static_cast<GLint>(c.env)) << c.what;
        // Compares only the number kept from glGenTextures; no GL call is made here, after launch
        // has returned.
        EXPECT_EQ(c.after.binding, static_cast<GLint>(ownTexture)) << c.what;
    }
    EXPECT_FALSE(vertexArrayAfter);
    EXPECT_FALSE(colourArrayAfter);
    // Half green over the blue circle that covers the red rectangle.
    EXPECT_NEAR(coveredPixel[0], 0, 2);
    // Green at alpha 0.5 over opaque blue gives 0.5 * 255, about 128, in both channels. Any red
    // would mean the blue circle had not covered the rectangle.
    EXPECT_NEAR(coveredPixel[1], 128, 3);
    EXPECT_NEAR(coveredPixel[2], 128, 3);
    // A black circle with alpha 0 must leave the white background as it was; had it taken its
    // neighbour's alpha, this pixel would be darker.
    EXPECT_EQ(dotPixel[0], 255);
    EXPECT_EQ(dotPixel[2], 255);
}

// The same strings drawn by drawString and, after a clear, by a text batch at the same place on
// the display's state: the two pictures must match pixel for pixel. (Side by side would not
// do: the renderer's interpolation is not exact under translation.)
std::vector<unsigned char> stringPixels, batchPixels;

// Draws both pictures in one frame with the same two fonts, so they share glyph pages, matrices
// and window and differ only in the way the text is drawn.
class TextPixelsApp : public kit::App {
public:
    void prepareSettings(kit::Settings& s) override
    {
        s.setTitle("kit text batch test");
        s.setWindowSize(200, 100);
    }
    void draw() override
    {
        // The fonts are declared before the batch that refers to them, so they outlive it.
        const kit::TextureFontRef label = kit::TextureFont::create(
            kit::Font(kit::loadAssetFrom({KIT_FONT_DIR}, "SourceSansPro-Regular.otf"), 30.0f));
        const kit::TextureFontRef value = kit::TextureFont::create(
            kit::Font(kit::loadAssetFrom({KIT_FONT_DIR}, "SteelFish-Rg.ttf"), 30.0f));
        const int w = getWindowWidth(), h = getWindowHeight();
        kit::setViewport(0, 0, w, h);
        kit::setMatrices(kit::CameraOrtho(0.0f, float(w), float(h), 0.0f, -10.0f, 10.0f));
        kit::TextOptions options;
        // Without snapping the glyphs keep fractional positions such as 10.25, where any small
        // difference between the two layouts would show in the pixels.
        options.pixelSnap = false;
        // measureString answers at scale one, so the label's width is multiplied by the same 0.5
        // below to find where the value starts.
        options.scale = 0.5f;
        const kit::ColorA grey(0.4f, 0.4f, 0.4f, 1.0f), accent(200 / 255.0f, 73 / 255.0f, 97 / 255.0f, 1.0f);
        // The value right after its label, as the display sets them.
        const kit::Vec2f labelAt(10.25f, 30.5f), valueAt(10.25f + 0.5f * label->measureString("Polarization  ").x, 30.5f),
            nextAt(10.25f, 70.5f);
        // Copies the whole window at four bytes a pixel, 80000 bytes for 200 x 100. It must run
        // before the next clear wipes the picture.
        auto read = [&](std::vector<unsigned char>& pixels) {
            pixels.resize(static_cast<size_t>(w) * h * 4);
            glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        };

        kit::clear(kit::ColorA(220 / 255.0f, 221 / 255.0f, 220 / 255.0f, 1.0f), true);
        kit::enableAlphaBlending();
        // drawString takes the current colour, so it is set before each string; the batch is given
        // the colour with each string instead.
        kit::color(grey);
        label->drawString("Polarization  ", labelAt, options);
        kit::color(accent);
        value->drawString("0.731", valueAt, options);
        kit::color(grey);
        label->drawString("Swarm  ", nextAt, options);
        read(stringPixels);

        // Starts again from the same background, so that ink from the first picture cannot stand
        // in for ink the batch fails to draw. Blending is still on from above.
        kit::clear(kit::ColorA(220 / 255.0f, 221 / 255.0f, 220 / 255.0f, 1.0f), true);
        kit::TextBatch texts;
        texts.add(*label, "Polarization  ", labelAt, grey, options);
        texts.add(*value, "0.731", valueAt, accent, options);
        // A batch draws by font page, so this string may come before the value added ahead of it.
        // It lies 40 pixels lower and does not overlap the value, so the order cannot change the
        // picture.
        texts.add(*label, "Swarm  ", nextAt, grey, options);
        texts.draw();
        read(batchPixels);
        kit::disableAlphaBlending();
        quit();
    }
};

TEST(DrawState, ATextBatchDrawsTheVeryPixelsOfDrawString)
{
    ASSERT_EQ(kit::launch(new TextPixelsApp, kit::RendererOptions(), "kit_gl_tests", 0, nullptr), 0);
    ASSERT_FALSE(stringPixels.empty());
    // Two blank pictures would also be equal, so this first makes sure there is text. The
    // background's red is 220 and the grey's 0.4 * 255 = 102; the accent's is 200 and not below
    // the limit, so the count rests on the grey labels.
    int inked = 0;
    for (size_t i = 0; i < stringPixels.size(); i += 4)
        inked += stringPixels[i] < 200;
    EXPECT_GT(inked, 100);
    // Compared as one condition, so a mismatch does not print the contents of the vectors.
    EXPECT_TRUE(stringPixels == batchPixels);
}

} // namespace
