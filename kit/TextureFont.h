#pragma once
// Fonts and texture fonts. Implemented: a FreeType face of a pixel size loaded from an asset's
// bytes; a texture font that rasterises the kit's character set (printable ASCII, 32 to 126) on
// the CPU into 1024 x 1024 single-channel glyph pages when it is made, and creates the GL
// textures only on its first draw, so fonts load and measure without a window. Text is measured
// at scale 1 and drawn at a baseline in a y-down pixel space (window pixels), with a scale and
// optional pixel snapping, in the current colour. Not implemented: kerning, characters outside
// the set (skipped), right-to-left text, clipping.

#include "kit/Assets.h"
#include "kit/Vec.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kit {

// A font file's face at a size in pixels (FreeType, 72 dpi, so 1 point = 1 pixel).
class Font {
public:
    // Throws std::runtime_error naming data->filePath when FreeType cannot read the bytes.
    Font(const DataSourceRef& data, float size);
    float size() const { return size_; }
    const std::string& filePath() const { return filePath_; }

    struct Face; // FreeType face and the bytes it reads from; shared by copies
    std::shared_ptr<Face> face;

private:
    float size_ = 0.0f;
    std::string filePath_;
};

// One glyph's metrics in pixels at the font's size (y up from the baseline, as FreeType gives).
struct GlyphMetrics {
    int width = 0;     // bitmap width
    int height = 0;    // bitmap rows
    int bearingX = 0;  // left edge of the bitmap from the pen position
    int bearingY = 0;  // top edge of the bitmap above the baseline
    float advance = 0; // pen advance to the next glyph
};

// Where a glyph's bitmap lies in the glyph pages.
struct GlyphPlacement {
    int page = 0;
    int x = 0; // left column of the bitmap in its page
    int y = 0; // top row of the bitmap in its page
};

// Text drawing options: scale 1 and pixel snapping on unless changed.
struct TextOptions {
    bool pixelSnap = true; // round each glyph's position to whole pixels
    float scale = 1.0f;    // glyphs drawn at scale x the font's size
};

// --- pure parts ---

// Extent (width, height) of a run of glyphs at scale 1: the width is the sum of the advances (so
// trailing blanks count), the height that of the union of the glyphs' bitmaps (0 without ink).
Vec2f textExtent(const std::vector<GlyphMetrics>& glyphs);

// Shelf packing of bitmaps of the given (width, height) into square pages of pageSize pixels,
// leaving `padding` empty pixels around each; a new page starts when a bitmap no longer fits.
// Throws std::invalid_argument when one bitmap is larger than a page.
std::vector<GlyphPlacement> packGlyphs(const std::vector<std::pair<int, int>>& sizes, int pageSize,
                                       int padding);

// One glyph's quad in window pixels, corners (x0, y0) to (x1, y1), with the texture
// coordinates of the same corners in its page.
struct GlyphQuad {
    int page = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

class TextureFont;

// What text drawing needs, set for the lifetime of the object and put back where it differed:
// 2-D texturing and blending on, straight-alpha blending (one pair for colour and alpha), the
// modulating texture environment and, at the end, the 2-D texture binding. Saving and restoring
// the whole attribute groups costs more than drawing a short string.
class TextDrawingState {
public:
    TextDrawingState();
    ~TextDrawingState();
    TextDrawingState(const TextDrawingState&) = delete;
    TextDrawingState& operator=(const TextDrawingState&) = delete;
    // Binds the page's texture unless it is bound already.
    void bind(const TextureFont& font, int page);

private:
    unsigned char textureWasOn_, blendWasOn_;
    bool straightAlpha_; // the blend function was straight alpha already
    int blendSrc_, blendDst_, envMode_, binding_;
    unsigned int bound_;
};

class TextureFont {
public:
    static constexpr int defaultPageSize = 1024;
    static constexpr char firstChar = 32;
    static constexpr char lastChar = 126;

    explicit TextureFont(const Font& font, int pageSize = defaultPageSize);
    ~TextureFont(); // deletes the textures it created (when there is still a context)
    TextureFont(const TextureFont&) = delete;
    TextureFont& operator=(const TextureFont&) = delete;
    static std::shared_ptr<TextureFont> create(const Font& font, int pageSize = defaultPageSize);

    // Extent of the text at scale 1 (see textExtent).
    Vec2f measureString(const std::string& text) const;
    // Draws the text with its baseline starting at `baseline` (needs a GL context). The glyphs
    // are drawn textured with straight-alpha blending; afterwards 2-D texturing, blending, the
    // blend function (as glBlendFunc sets it: one pair for colour and alpha), the texture
    // environment mode and the 2-D texture binding are as they were before.
    void drawString(const std::string& text, const Vec2f& baseline,
                    const TextOptions& options = TextOptions()) const;

    // The quads drawString draws for the text, in its order: page by page, and within a page
    // from the first character to the last. Appended to `quads`; needs no GL context.
    void layoutString(const std::string& text, const Vec2f& baseline, const TextOptions& options,
                      std::vector<GlyphQuad>& quads) const;
    // The GL texture of a page; the first call makes those of every page (needs a GL context).
    unsigned int pageTexture(int page) const;

    struct Glyph {
        GlyphMetrics metrics;
        GlyphPlacement placement;
    };
    // The glyph of a character of the set, nullptr for any other character.
    const Glyph* glyph(char c) const;

    float fontSize() const { return fontSize_; }
    int pageSize() const { return pageSize_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    const std::vector<unsigned char>& pagePixels(int page) const { return pages_[page]; } // coverage, row-major
    bool hasTextures() const { return !textures_.empty(); }

private:
    float fontSize_ = 0.0f;
    int pageSize_ = defaultPageSize;
    std::vector<Glyph> glyphs_; // firstChar..lastChar
    std::vector<std::vector<unsigned char>> pages_;
    mutable std::vector<unsigned int> textures_; // GL names, made on first draw
};
using TextureFontRef = std::shared_ptr<TextureFont>;

} // namespace kit
