/*
 * Sorts the glyph quads of many strings into one vertex array per pair of font and page, then
 * draws each array with a single call. add lays a string out into a scratch list and appends four
 * vertices per quad to the matching group; draw walks the groups in use under one
 * TextDrawingState.
 */
#include "kit/TextBatch.h"

#include <GL/gl.h>

namespace kit {

void TextBatch::clear()
{
    // Groups past used_ are empty already, so a group taken up again in add starts without old
    // vertices.
    for (size_t i = 0; i < used_; ++i)
        groups_[i].vertices.clear();
    used_ = 0;
}

void TextBatch::add(const TextureFont& font, const std::string& text, const Vec2f& baseline,
                    const ColorA& c, const TextOptions& options)
{
    quads_.clear();
    font.layoutString(text, baseline, options, quads_);
    Group* group = nullptr;
    for (const GlyphQuad& q : quads_) {
        // layoutString delivers quads page by page, so the search runs only when the page changes,
        // not per glyph.
        if (group == nullptr || group->page != q.page) {
            group = nullptr;
            for (size_t i = 0; i < used_ && group == nullptr; ++i)
                if (groups_[i].font == &font && groups_[i].page == q.page)
                    group = &groups_[i];
            if (group == nullptr) {
                if (used_ == groups_.size())
                    groups_.emplace_back();
                group = &groups_[used_++];
                group->font = &font;
                group->page = q.page;
            }
        }
        group->vertices.push_back({q.x0, q.y0, q.u0, q.v0, c.r, c.g, c.b, c.a});
        group->vertices.push_back({q.x1, q.y0, q.u1, q.v0, c.r, c.g, c.b, c.a});
        group->vertices.push_back({q.x1, q.y1, q.u1, q.v1, c.r, c.g, c.b, c.a});
        group->vertices.push_back({q.x0, q.y1, q.u0, q.v1, c.r, c.g, c.b, c.a});
    }
}

void TextBatch::draw() const
{
    if (used_ == 0)
        return;
    TextDrawingState state;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    for (const Group& group : *this) {
        state.bind(*group.font, group.page);
        const Vertex* v = group.vertices.data();
        // The stride of one whole Vertex lets the three pointers step through the same interleaved
        // array.
        glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &v->x);
        glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &v->u);
        glColorPointer(4, GL_FLOAT, sizeof(Vertex), &v->r);
        glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(group.vertices.size()));
    }
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

} // namespace kit
