#pragma once
// Strings of texture fonts collected into client-side vertex arrays (position, texture
// coordinate and colour per vertex) and drawn with one glDrawArrays per font page, in place of
// one draw per string. Within a page the glyphs keep the order they were added in; the pages
// are drawn in the order of their first glyph. Strings of different pages are therefore drawn
// out of their order: add together only strings whose glyphs do not overlap one another. A
// batch is meant to be cleared and refilled every frame: once its arrays have grown, refilling
// allocates nothing. Building a batch is pure (no GL context); draw needs one.

#include "kit/Color.h"
#include "kit/TextureFont.h"
#include "kit/Vec.h"

#include <string>
#include <vector>

namespace kit {

class TextBatch {
public:
    struct Vertex {
        float x, y;
        float u, v;
        float r, g, b, a;
    };
    // The quads of one font page, four vertices each, as drawString draws them.
    struct Group {
        const TextureFont* font = nullptr;
        int page = 0;
        std::vector<Vertex> vertices;
    };

    void clear();
    // The glyphs drawString would draw for the text, in colour c. The font must outlive the
    // batch's next draw.
    void add(const TextureFont& font, const std::string& text, const Vec2f& baseline, const ColorA& c,
             const TextOptions& options = TextOptions());

    // Draws every group, with the state drawString sets and restores. Leaves the vertex, texture
    // coordinate and colour arrays disabled and, as GL says after drawing with a colour array,
    // the current colour undefined: set it again before drawing without one.
    void draw() const;

    // The groups in use, in drawing order.
    std::vector<Group>::const_iterator begin() const { return groups_.begin(); }
    std::vector<Group>::const_iterator end() const { return groups_.begin() + static_cast<long>(used_); }

private:
    std::vector<Group> groups_; // the first used_ are in use; the rest keep their arrays for reuse
    size_t used_ = 0;
    std::vector<GlyphQuad> quads_;
};

} // namespace kit
