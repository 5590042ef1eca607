/*
 * Loads a font through FreeType, renders a fixed range of characters into square coverage pages
 * and draws strings as textured quads. Font owns the FreeType objects; TextureFont renders every
 * glyph in its constructor, packs them with packGlyphs and needs no GL context until pageTexture
 * first uploads the pages. layoutString turns text into quads grouped by page, which drawString
 * sends straight to GL. TextDrawingState wraps the drawing, setting the state text needs and
 * putting the caller's back when it goes out of scope.
 */
#include "kit/TextureFont.h"

#include <GLFW/glfw3.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace kit {

struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::vector<unsigned char> bytes; // FreeType reads the face from here for its whole life

    // The face belongs to the library and reads from bytes, so it goes first, then the library;
    // bytes is destroyed only after this body has run.
    ~Face()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

Font::Font(const DataSourceRef& data, float size)
    : face(std::make_shared<Face>()), size_(size), filePath_(data ? data->filePath : "")
{
    const std::string what = filePath_.empty() ? std::string("font data") : "font \"" + filePath_ + "\"";
    if (!data || data->bytes.empty())
        throw std::runtime_error("cannot load " + what + ": no data");
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!(size > 0.0f))
        throw std::runtime_error("cannot load " + what + ": size must be above 0");
    // The throws from here on leak nothing: the member face is already constructed, so ~Face
    // releases whatever was started.
    if (FT_Init_FreeType(&face->library) != 0)
        throw std::runtime_error("cannot load " + what + ": FreeType does not start");
    // FreeType keeps a pointer to this memory instead of copying it, so the vector must not change
    // once the face is open.
    face->bytes = data->bytes;
    if (FT_New_Memory_Face(face->library, face->bytes.data(), static_cast<FT_Long>(face->bytes.size()),
                           0, &face->face) != 0)
        throw std::runtime_error("cannot load " + what + ": not a font file FreeType can read");
    // 72 dpi: the size is in pixels.
    const FT_F26Dot6 size26 = static_cast<FT_F26Dot6>(std::lround(size * 64.0f));
    // FreeType takes sizes in 1/64 units, so 12.5 pixels is passed as 800. The zero width means
    // the same as the height.
    if (FT_Set_Char_Size(face->face, 0, size26, 72, 72) != 0)
        throw std::runtime_error("cannot load " + what + ": cannot set size " + std::to_string(size));
}

// The width is the sum of the advances, blanks included; the height spans the highest top to the
// lowest bottom. Glyphs with bearing 10 and height 10, and bearing 7 and height 10, reach from 10
// down to -3, which gives 13.
Vec2f textExtent(const std::vector<GlyphMetrics>& glyphs)
{
    float width = 0.0f;
    int top = INT_MIN, bottom = INT_MAX;
    for (const GlyphMetrics& g : glyphs) {
        width += g.advance;
        if (g.width > 0 && g.height > 0) {
            top = std::max(top, g.bearingY);
            bottom = std::min(bottom, g.bearingY - g.height);
        }
    }
    // top is still INT_MIN when no glyph had pixels, as in a text of spaces; that gives height 0
    // and avoids overflow in the subtraction.
    const float height = top == INT_MIN ? 0.0f : static_cast<float>(top - bottom);
    return {width, height};
}

// Fills pages with shelves from left to right in the order given, returning one placement per size
// so that indices match. With pages of 64, padding 2 and three glyphs of 20 x 30, each cell is 24
// x 34: the first two land at (2, 2) and (26, 2). The third would end at 72, so it moves to a
// shelf at y = 34, which would end at 68, and so goes to page 1 at (2, 2).
std::vector<GlyphPlacement> packGlyphs(const std::vector<std::pair<int, int>>& sizes, int pageSize,
                                       int padding)
{
    std::vector<GlyphPlacement> placements;
    placements.reserve(sizes.size());
    int page = 0, x = 0, y = 0, shelfHeight = 0;
    for (const auto& [w, h] : sizes) {
        if (w <= 0 || h <= 0) {
            placements.push_back({page, 0, 0}); // nothing to store
            continue;
        }
        const int cellW = w + 2 * padding, cellH = h + 2 * padding;
        // Checked before placing: a cell larger than a page would not fit even on an empty one.
        if (cellW > pageSize || cellH > pageSize)
            throw std::invalid_argument("glyph of " + std::to_string(w) + " x " + std::to_string(h) +
                                        " pixels does not fit a " + std::to_string(pageSize) +
                                        " pixel glyph page");
        if (x + cellW > pageSize) { // next shelf
            x = 0;
            y += shelfHeight;
            shelfHeight = 0;
        }
        // Tested after the shelf change, because moving down a shelf may be what overruns the
        // page.
        if (y + cellH > pageSize) { // next page
            ++page;
            x = y = shelfHeight = 0;
        }
        placements.push_back({page, x + padding, y + padding});
        x += cellW;
        // The tallest cell sets where the next shelf starts, so cells of different heights never
        // overlap.
        shelfHeight = std::max(shelfHeight, cellH);
    }
    return placements;
}

TextureFont::TextureFont(const Font& font, int pageSize) : fontSize_(font.size()), pageSize_(pageSize)
{
    FT_Face face = font.face->face;
    std::vector<std::vector<unsigned char>> bitmaps;
    std::vector<std::pair<int, int>> sizes;
    // A character that fails to load is still appended, because glyph() finds entries by their
    // distance from firstChar.
    for (int c = firstChar; c <= lastChar; ++c) {
        Glyph glyph;
        std::vector<unsigned char> bitmap;
        if (FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_RENDER) == 0) {
            // The slot belongs to the face and is overwritten by the next load, so metrics and
            // pixels are copied out now.
            const FT_GlyphSlot slot = face->glyph;
            const FT_Bitmap& b = slot->bitmap;
            glyph.metrics.width = static_cast<int>(b.width);
            glyph.metrics.height = static_cast<int>(b.rows);
            glyph.metrics.bearingX = slot->bitmap_left;
            glyph.metrics.bearingY = slot->bitmap_top;
            // The advance comes in 1/64 pixels: 640 means 10 pixels.
            glyph.metrics.advance = static_cast<float>(slot->advance.x) / 64.0f;
            bitmap.resize(static_cast<size_t>(b.width) * b.rows);
            // The pitch is the distance in bytes between rows and may exceed the width; the copy
            // leaves out that row padding.
            const int pitch = std::abs(b.pitch);
            for (unsigned row = 0; row < b.rows; ++row)
                std::copy(b.buffer + row * pitch, b.buffer + row * pitch + b.width,
                          bitmap.begin() + static_cast<long>(row) * b.width);
        }
        glyphs_.push_back(glyph);
        sizes.emplace_back(glyph.metrics.width, glyph.metrics.height);
        bitmaps.push_back(std::move(bitmap));
    }
    // Two empty pixels around each glyph keep linear filtering from bleeding neighbours in.
    const std::vector<GlyphPlacement> placements = packGlyphs(sizes, pageSize_, 2);
    for (size_t i = 0; i < glyphs_.size(); ++i) {
        Glyph& glyph = glyphs_[i];
        glyph.placement = placements[i];
        if (glyph.metrics.width <= 0 || glyph.metrics.height <= 0)
            continue;
        // Pages are made as placements call for them, filled with zero coverage; a font without
        // any visible glyph has none.
        while (static_cast<int>(pages_.size()) <= glyph.placement.page)
            pages_.emplace_back(static_cast<size_t>(pageSize_) * pageSize_, 0);
        std::vector<unsigned char>& page = pages_[glyph.placement.page];
        // Copies row by row, since the page is wider than the glyph: at placement (26, 2) on a
        // page of 64, the first row starts at byte 2 x 64 + 26 = 154.
        for (int row = 0; row < glyph.metrics.height; ++row)
            std::copy_n(bitmaps[i].begin() + static_cast<long>(row) * glyph.metrics.width,
                        glyph.metrics.width,
                        page.begin() + static_cast<long>(glyph.placement.y + row) * pageSize_ +
                            glyph.placement.x);
    }
}

TextureFont::~TextureFont()
{
    // Without a current context the textures went with it.
    if (!textures_.empty() && glfwGetCurrentContext() != nullptr)
        glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
}

std::shared_ptr<TextureFont> TextureFont::create(const Font& font, int pageSize)
{
    return std::make_shared<TextureFont>(font, pageSize);
}

// Null for characters outside the rendered range; measureString and layoutString skip those
// without moving the pen.
const TextureFont::Glyph* TextureFont::glyph(char c) const
{
    if (c < firstChar || c > lastChar)
        return nullptr;
    return &glyphs_[static_cast<size_t>(c - firstChar)];
}

// Measures at scale 1: TextOptions::scale plays no part here, so a caller drawing scaled text has
// to multiply the result.
Vec2f TextureFont::measureString(const std::string& text) const
{
    std::vector<GlyphMetrics> metrics;
    metrics.reserve(text.size());
    for (char c : text)
        if (const Glyph* g = glyph(c))
            metrics.push_back(g->metrics);
    return textExtent(metrics);
}

// Appends to quads without clearing it. The text is walked once per page, emitting only that
// page's glyphs, so the quads come out grouped by page and each page needs one bind.
void TextureFont::layoutString(const std::string& text, const Vec2f& baseline,
                               const TextOptions& options, std::vector<GlyphQuad>& quads) const
{
    const float s = options.scale;
    const float inv = 1.0f / static_cast<float>(pageSize_);
    for (int page = 0; page < static_cast<int>(pages_.size()); ++page) {
        float penX = baseline.x;
        for (char c : text) {
            const Glyph* g = glyph(c);
            if (g == nullptr)
                continue;
            const GlyphMetrics& m = g->metrics;
            if (m.width > 0 && m.height > 0 && g->placement.page == page) {
                // y grows downwards: the bitmap's top lies bearingY above the baseline.
                GlyphQuad q;
                q.page = page;
                q.x0 = penX + static_cast<float>(m.bearingX) * s;
                q.y0 = baseline.y - static_cast<float>(m.bearingY) * s;
                // Only the corner is rounded, not the pen, so rounding errors do not add up along
                // the string and the quad keeps its size.
                if (options.pixelSnap) {
                    q.x0 = std::round(q.x0);
                    q.y0 = std::round(q.y0);
                }
                q.x1 = q.x0 + static_cast<float>(m.width) * s;
                q.y1 = q.y0 + static_cast<float>(m.height) * s;
                // Texture coordinates are fractions of the page: x = 2 and width 20 on a page of
                // 64 give 0.03125 to 0.34375.
                q.u0 = static_cast<float>(g->placement.x) * inv;
                q.v0 = static_cast<float>(g->placement.y) * inv;
                q.u1 = static_cast<float>(g->placement.x + m.width) * inv;
                q.v1 = static_cast<float>(g->placement.y + m.height) * inv;
                quads.push_back(q);
            }
            // Advances for every known character, including blanks and glyphs of other pages, so
            // that each pass finds the same positions.
            penX += m.advance * s;
        }
    }
}

// Uploads all pages on the first call, which therefore needs a current GL context, and afterwards
// only looks the name up. A page outside the range gives 0.
unsigned int TextureFont::pageTexture(int page) const
{
    if (textures_.empty() && !pages_.empty()) {
        textures_.resize(pages_.size());
        glGenTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
        glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
        // Rows are packed without gaps; the default alignment of 4 would misread pages whose size
        // is not a multiple of 4.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        GLint previous = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
        for (size_t i = 0; i < pages_.size(); ++i) {
            glBindTexture(GL_TEXTURE_2D, textures_[i]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, pageSize_, pageSize_, 0, GL_ALPHA,
                         GL_UNSIGNED_BYTE, pages_[i].data());
        }
        // TextDrawingState::bind may trigger the upload while it tracks the bound texture in
        // bound_; restoring the binding keeps that record true.
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
        glPopClientAttrib();
    }
    return page >= 0 && page < static_cast<int>(textures_.size()) ? textures_[page] : 0;
}

// Reads the caller's state first and then changes only what differs from what text needs; the
// destructor tests the same flags, so the two must be kept in step.
TextDrawingState::TextDrawingState()
{
    textureWasOn_ = glIsEnabled(GL_TEXTURE_2D);
    blendWasOn_ = glIsEnabled(GL_BLEND);
    GLint src = GL_ONE, dst = GL_ZERO, env = GL_MODULATE, binding = 0;
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &binding);
    blendSrc_ = src;
    blendDst_ = dst;
    envMode_ = env;
    binding_ = binding;
    // Starting from the caller's texture lets bind skip a redundant call and lets the destructor
    // see whether anything was rebound.
    bound_ = static_cast<GLuint>(binding);
    straightAlpha_ = blendSrc_ == GL_SRC_ALPHA && blendDst_ == GL_ONE_MINUS_SRC_ALPHA;
    if (!textureWasOn_)
        glEnable(GL_TEXTURE_2D);
    if (!blendWasOn_)
        glEnable(GL_BLEND);
    if (!straightAlpha_)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (envMode_ != GL_MODULATE)
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE); // current colour x coverage
}

TextDrawingState::~TextDrawingState()
{
    if (bound_ != static_cast<GLuint>(binding_))
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(binding_));
    if (envMode_ != GL_MODULATE)
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, envMode_);
    if (!straightAlpha_)
        glBlendFunc(static_cast<GLenum>(blendSrc_), static_cast<GLenum>(blendDst_));
    if (!blendWasOn_)
        glDisable(GL_BLEND);
    if (!textureWasOn_)
        glDisable(GL_TEXTURE_2D);
}

void TextDrawingState::bind(const TextureFont& font, int page)
{
    const GLuint texture = font.pageTexture(page);
    if (texture != bound_) {
        bound_ = texture;
        glBindTexture(GL_TEXTURE_2D, texture);
    }
}

void TextureFont::drawString(const std::string& text, const Vec2f& baseline,
                             const TextOptions& options) const
{
    // The font has no pages, so there is nothing to draw. For other fonts this call also makes the
    // first upload happen here, before the state is saved.
    if (pageTexture(0) == 0)
        return;
    // Kept between calls, so that drawing a string allocates nothing once it has grown.
    thread_local std::vector<GlyphQuad> quads;
    quads.clear();
    layoutString(text, baseline, options, quads);

    TextDrawingState state;
    // One glBegin per page the text uses; pages without a glyph of the text are not bound.
    for (size_t i = 0; i < quads.size();) {
        const int page = quads[i].page;
        // Has to come before glBegin, as GL does not allow binding a texture between glBegin and
        // glEnd.
        state.bind(*this, page);
        glBegin(GL_QUADS);
        // Shares i with the outer loop: it consumes the run of quads on this page, and the outer
        // loop goes on at the first quad of the next.
        for (; i < quads.size() && quads[i].page == page; ++i) {
            const GlyphQuad& q = quads[i];
            glTexCoord2f(q.u0, q.v0);
            glVertex2f(q.x0, q.y0);
            glTexCoord2f(q.u1, q.v0);
            glVertex2f(q.x1, q.y0);
            glTexCoord2f(q.u1, q.v1);
            glVertex2f(q.x1, q.y1);
            glTexCoord2f(q.u0, q.v1);
            glVertex2f(q.x0, q.y1);
        }
        glEnd();
    }
}

} // namespace kit
