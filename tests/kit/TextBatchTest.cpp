// The text batch holds exactly the glyph quads drawString draws, in the string's colour, one
// group per font page in the order the pages were first used, and refills without allocating.
#include "kit/Assets.h"
#include "kit/TextBatch.h"
#include "kit/TextureFont.h"

#include "tests/support/CountedAllocations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

const std::string fontDir = KIT_FONT_DIR;

kit::TextureFontRef loadTextureFont(const std::string& name, float size, int pageSize)
{
    return kit::TextureFont::create(kit::Font(kit::loadAssetFrom({fontDir}, name), size), pageSize);
}

const kit::ColorA grey(0.4f, 0.4f, 0.4f, 1.0f);
const kit::ColorA accent(200 / 255.0f, 73 / 255.0f, 97 / 255.0f, 0.5f);

struct Added {
    const kit::TextureFont* font;
    std::string text;
    kit::Vec2f baseline;
    kit::ColorA colour;
};

// The vertices one page's group must hold: the quads of that page of every string, in order.
std::vector<kit::TextBatch::Vertex> expectedVertices(const std::vector<Added>& added,
                                                     const kit::TextureFont* font, int page,
                                                     const kit::TextOptions& options)
{
    std::vector<kit::TextBatch::Vertex> out;
    for (const Added& a : added) {
        if (a.font != font)
            continue;
        std::vector<kit::GlyphQuad> quads;
        font->layoutString(a.text, a.baseline, options, quads);
        for (const kit::GlyphQuad& q : quads) {
            if (q.page != page)
                continue;
            const kit::ColorA& c = a.colour;
            out.push_back({q.x0, q.y0, q.u0, q.v0, c.r, c.g, c.b, c.a});
            out.push_back({q.x1, q.y0, q.u1, q.v0, c.r, c.g, c.b, c.a});
            out.push_back({q.x1, q.y1, q.u1, q.v1, c.r, c.g, c.b, c.a});
            out.push_back({q.x0, q.y1, q.u0, q.v1, c.r, c.g, c.b, c.a});
        }
    }
    return out;
}

TEST(TextBatch, HoldsTheQuadsOfDrawStringGroupedByFontPageInTheOrderOfFirstUse)
{
    // Small pages, so that one font spreads over several and a string crosses pages.
    const kit::TextureFontRef label = loadTextureFont("SourceSansPro-Regular.otf", 30.0f, 128);
    const kit::TextureFontRef value = loadTextureFont("SteelFish-Rg.ttf", 30.0f, 1024);
    ASSERT_GT(label->pageCount(), 2);
    ASSERT_EQ(value->pageCount(), 1);
    kit::TextOptions options;
    options.pixelSnap = false;
    options.scale = 0.5f;

    const std::vector<Added> added = {
        {label.get(), "Iteration  ", {1012.0f, 60.25f}, grey},
        {value.get(), "3/20", {1050.5f, 60.25f}, accent},
        {label.get(), "", {0.0f, 0.0f}, grey},          // nothing to draw
        {label.get(), "~zA ", {1012.0f, 80.25f}, grey}, // glyphs from the last page and the first
        {value.get(), "0.125", {1050.5f, 80.25f}, grey},
    };
    kit::TextBatch batch;
    for (int round = 0; round < 2; ++round) {
        const long before = allocations;
        batch.clear();
        for (const Added& a : added)
            batch.add(*a.font, a.text, a.baseline, a.colour, options);
        if (round == 1) {
            EXPECT_EQ(allocations - before, 0) << "allocations when refilled";
        }

        // Groups in the order their first glyph was added: the label's pages as "Iteration"
        // uses them, then the value's page, then any label page only "~zA" uses.
        std::vector<std::pair<const kit::TextureFont*, int>> order;
        auto note = [&order](const kit::TextureFont* f, int page) {
            for (const auto& o : order)
                if (o.first == f && o.second == page)
                    return;
            order.emplace_back(f, page);
        };
        for (const Added& a : added) {
            std::vector<kit::GlyphQuad> quads;
            a.font->layoutString(a.text, a.baseline, options, quads);
            for (const kit::GlyphQuad& q : quads)
                note(a.font, q.page);
        }
        ASSERT_EQ(std::distance(batch.begin(), batch.end()), static_cast<long>(order.size()));
        size_t i = 0;
        for (const kit::TextBatch::Group& g : batch) {
            EXPECT_EQ(g.font, order[i].first) << "group " << i;
            EXPECT_EQ(g.page, order[i].second) << "group " << i;
            const std::vector<kit::TextBatch::Vertex> want = expectedVertices(added, g.font, g.page, options);
            ASSERT_EQ(g.vertices.size(), want.size()) << "group " << i;
            for (size_t k = 0; k < want.size(); ++k) {
                const kit::TextBatch::Vertex& v = g.vertices[k];
                const kit::TextBatch::Vertex& w = want[k];
                EXPECT_TRUE(v.x == w.x && v.y == w.y && v.u == w.u && v.v == w.v && v.r == w.r &&
                            v.g == w.g && v.b == w.b && v.a == w.a)
                    << "group " << i << " vertex " << k;
            }
            ++i;
        }
    }
    batch.clear();
    EXPECT_EQ(batch.begin(), batch.end());
}

TEST(TextureFont, LayoutGoesPageByPageAndAdvancesOverEveryCharacter)
{
    const kit::TextureFontRef font = loadTextureFont("SourceSansPro-Regular.otf", 30.0f, 128);
    const std::string text = "A~ zA?";
    std::vector<kit::GlyphQuad> quads;
    font->layoutString(text, {10.0f, 50.0f}, kit::TextOptions(), quads);
    // One quad per inked character (the space has none), sorted by page, left to right within.
    ASSERT_EQ(quads.size(), 5u);
    for (size_t i = 1; i < quads.size(); ++i) {
        EXPECT_LE(quads[i - 1].page, quads[i].page);
        if (quads[i - 1].page == quads[i].page) {
            EXPECT_LT(quads[i - 1].x0, quads[i].x0);
        }
    }
    // Each quad where the pen stands after the advances of every earlier character.
    float pen = 10.0f;
    std::vector<float> expectedLeft;
    for (char c : text) {
        const kit::TextureFont::Glyph* g = font->glyph(c);
        if (g->metrics.width > 0)
            expectedLeft.push_back(std::round(pen + static_cast<float>(g->metrics.bearingX)));
        pen += g->metrics.advance;
    }
    std::vector<float> left;
    for (const kit::GlyphQuad& q : quads)
        left.push_back(q.x0);
    std::sort(left.begin(), left.end());
    std::sort(expectedLeft.begin(), expectedLeft.end());
    EXPECT_EQ(left, expectedLeft);
}

} // namespace
