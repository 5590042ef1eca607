/*
 * Checks how glyphs are measured, packed into pages and rasterised, and how bad font data is
 * refused. The first tests give hand-written metrics to textExtent and bitmap sizes to packGlyphs,
 * so the expected numbers can be worked out by hand. The later ones load real font files through
 * loadFont and look at the finished pages, glyph placements and string measures. Nothing here
 * opens a window or draws, so these tests run without a GL context.
 */
#include "kit/Assets.h"
#include "kit/TextureFont.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string fontDir = KIT_FONT_DIR; // fetched by scripts/fetch-fonts

kit::Font loadFont(const std::string& name, float size)
{
    return kit::Font(kit::loadAssetFrom({fontDir}, name), size);
}

TEST(TextExtent, WidthSumsAdvancesAndHeightSpansTheInk)
{
    // width, height, bearingX, bearingY, advance
    const kit::GlyphMetrics one{6, 10, 1, 10, 8.5f};
    const kit::GlyphMetrics y{7, 10, 0, 7, 7.25f}; // 3 pixels below the baseline
    const kit::GlyphMetrics blank{0, 0, 0, 0, 4.0f};
    struct Case {
        std::vector<kit::GlyphMetrics> glyphs;
        float width, height;
    };
    // The height is the largest bearingY plus the deepest reach below the baseline, not the
    // tallest glyph: with one and y that is 10 + (10 - 7) = 13, though each is only 10 high. Their
    // width is 8.5 + 7.25 = 15.75.
    const Case cases[] = {
        {{}, 0.0f, 0.0f},
        {{blank, blank}, 8.0f, 0.0f},           // blanks count in the width only
        {{one}, 8.5f, 10.0f},
        {{one, y}, 15.75f, 13.0f},              // from 10 above to 3 below the baseline
        {{one, blank, blank}, 16.5f, 10.0f},    // trailing blanks widen a label
    };
    for (const Case& c : cases) {
        const kit::Vec2f e = kit::textExtent(c.glyphs);
        EXPECT_FLOAT_EQ(e.x, c.width);
        EXPECT_FLOAT_EQ(e.y, c.height);
    }
}

TEST(GlyphPacking, ShelvesFillLeftToRightThenDownThenANewPage)
{
    // 40 x 40 pages, padding 1: cells of 12 x 12 for 10 x 10 bitmaps, three to a shelf.
    const std::vector<std::pair<int, int>> sizes(10, {10, 10});
    // Three cells take 36 of the 40 pixels and a fourth would end at 48, so each shelf holds three
    // and each page three shelves. The tenth bitmap therefore opens page 1.
    const std::vector<kit::GlyphPlacement> p = kit::packGlyphs(sizes, 40, 1);
    ASSERT_EQ(p.size(), 10u);
    // Page, x and y of the bitmap itself, which lies one pixel of padding inside its cell: 0 + 1,
    // 12 + 1, 24 + 1.
    const int expected[10][3] = {{0, 1, 1},  {0, 13, 1},  {0, 25, 1},  {0, 1, 13}, {0, 13, 13},
                                 {0, 25, 13}, {0, 1, 25}, {0, 13, 25}, {0, 25, 25}, {1, 1, 1}};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(p[i].page, expected[i][0]) << i;
        EXPECT_EQ(p[i].x, expected[i][1]) << i;
        EXPECT_EQ(p[i].y, expected[i][2]) << i;
    }
}

TEST(GlyphPacking, EmptyBitmapsTakeNoRoomAndOversizedOnesAreRefused)
{
    // Results keep the order of the input, empty bitmaps included, so p[1] and p[3] are the two
    // with ink. The first is 38 wide and fills the page exactly with its padding; its shelf is 5 +
    // 2 = 7 high, which puts the next bitmap at 7 + 1 = 8.
    const std::vector<kit::GlyphPlacement> p = kit::packGlyphs({{0, 0}, {38, 5}, {0, 0}, {3, 3}}, 40, 1);
    EXPECT_EQ(p[1].x, 1);
    EXPECT_EQ(p[3].page, 0);
    EXPECT_EQ(p[3].y, 8); // the 38-wide bitmap filled its shelf
    EXPECT_NO_THROW(kit::packGlyphs({{38, 38}}, 40, 1));
    // With padding on both sides, 39 needs 41 pixels of a 40-pixel page, so no new page could ever
    // hold it.
    EXPECT_THROW(kit::packGlyphs({{39, 38}}, 40, 1), std::invalid_argument);
}

TEST(TextureFont, RasterisesOnTheCpuIntoFullPagesWithoutTouchingGl)
{
    const kit::TextureFont font(loadFont("SourceSansPro-Regular.otf", 30.075188f));
    EXPECT_FALSE(font.hasTextures());
    EXPECT_EQ(font.pageSize(), 1024);
    ASSERT_GE(font.pageCount(), 1);
    // One value per pixel: coverage only, no colour.
    EXPECT_EQ(font.pagePixels(0).size(), 1024u * 1024u);

    // Every glyph's bitmap lies inside its page and holds ink ('M' at least).
    for (char c = kit::TextureFont::firstChar; c <= kit::TextureFont::lastChar; ++c) {
        const kit::TextureFont::Glyph* g = font.glyph(c);
        ASSERT_NE(g, nullptr) << c;
        EXPECT_LE(g->placement.x + g->metrics.width, 1024) << c;
        EXPECT_LE(g->placement.y + g->metrics.height, 1024) << c;
    }
    const kit::TextureFont::Glyph* m = font.glyph('M');
    int ink = 0;
    // Pages are stored row by row, so a pixel's index is its row times the page width plus its
    // column, both counted from the glyph's placement.
    for (int row = 0; row < m->metrics.height; ++row)
        for (int col = 0; col < m->metrics.width; ++col)
            ink += font.pagePixels(m->placement.page)[(m->placement.y + row) * 1024 + m->placement.x + col] > 128;
    EXPECT_GT(ink, m->metrics.width * m->metrics.height / 5);
    EXPECT_EQ(font.glyph('\n'), nullptr);
    // Where char is signed this value is negative, so the lookup must turn away characters below
    // the set as well as above it.
    EXPECT_EQ(font.glyph(static_cast<char>(0xe9)), nullptr);
}

TEST(TextureFont, ALargeFontSpillsOntoFurtherPages)
{
    const kit::TextureFont title(loadFont("SteelFish-Rg.ttf", 150.37595f));
    const kit::TextureFont huge(loadFont("SourceSansPro-Black.otf", 300.0f));
    EXPECT_GE(title.pageCount(), 1);
    EXPECT_GT(huge.pageCount(), 1);
    // No two glyphs of a page overlap.
    for (char a = 33; a <= 126; ++a)
        for (char b = a + 1; b <= 126; ++b) {
            const auto* ga = huge.glyph(a);
            const auto* gb = huge.glyph(b);
            // Placements are relative to their own page, so equal coordinates on different pages
            // are no overlap.
            if (ga->placement.page != gb->placement.page)
                continue;
            // Two rectangles are apart when one ends before the other starts on either axis. The
            // right and bottom edges are exclusive, so glyphs that merely touch pass.
            const bool apart = ga->placement.x + ga->metrics.width <= gb->placement.x ||
                               gb->placement.x + gb->metrics.width <= ga->placement.x ||
                               ga->placement.y + ga->metrics.height <= gb->placement.y ||
                               gb->placement.y + gb->metrics.height <= ga->placement.y;
            EXPECT_TRUE(apart) << a << " and " << b;
        }
}

TEST(TextureFont, MeasuresAtScaleOneFromTheGlyphAdvances)
{
    const kit::TextureFont label(loadFont("SourceSansPro-Regular.otf", 30.075188f));
    const kit::Vec2f iteration = label.measureString("Iteration  ");
    const kit::Vec2f word = label.measureString("Iteration");
    EXPECT_FLOAT_EQ(iteration.x, word.x + 2.0f * label.glyph(' ')->metrics.advance);
    // Spaces have an advance but no ink, so they leave the height alone.
    EXPECT_FLOAT_EQ(iteration.y, word.y);
    EXPECT_GT(word.x, 60.0f); // about 4 em-fifths of 30 pixels per letter
    EXPECT_LT(word.x, 150.0f);
    // The height is the ink's: a capital's height, more with a descender.
    const float capital = label.measureString("P").y;
    EXPECT_GT(capital, 15.0f);
    EXPECT_LT(capital, 30.0f);
    EXPECT_GT(label.measureString("Py").y, capital);
    EXPECT_EQ(label.measureString("").x, 0.0f);
    // Characters outside the set are skipped.
    EXPECT_FLOAT_EQ(label.measureString("P\nP").x, 2.0f * label.measureString("P").x);
}

TEST(TextureFont, TheFontSizeScalesTheMeasure)
{
    const float small = kit::TextureFont(loadFont("SteelFish-Rg.ttf", 30.0f)).measureString("10 dynamic").x;
    const float large = kit::TextureFont(loadFont("SteelFish-Rg.ttf", 150.37595f)).measureString("10 dynamic").x;
    EXPECT_NEAR(large / small, 150.37595f / 30.0f, 0.2f); // hinting moves advances a little
}

TEST(Font, DataThatIsNoFontIsRefusedNamingTheFile)
{
    const kit::DataSourceRef data = kit::loadAssetFrom({KIT_TEST_DATA}, "not-a-font.otf");
    try {
        kit::Font font(data, 30.0f);
        // Reached only when the constructor did not throw.
        FAIL() << "a text file loaded as a font";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("not-a-font.otf"), std::string::npos) << e.what();
    }
    const kit::DataSourceRef good = kit::loadAssetFrom({fontDir}, "SourceSansPro-It.otf");
    // The data is a real font here, so the refusal comes from the size of zero.
    EXPECT_THROW(kit::Font(good, 0.0f), std::runtime_error);
    EXPECT_THROW(kit::Font(std::make_shared<kit::DataSource>(), 30.0f), std::runtime_error);
}

} // namespace
