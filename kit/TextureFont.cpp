#include "kit/TextureFont.h"

namespace kit {

struct Font::Face {};

Font::Font(const DataSourceRef& data, float size) : size_(size), filePath_(data ? data->filePath : "") {}

Vec2f textExtent(const std::vector<GlyphMetrics>&) { return {}; }

std::vector<GlyphPlacement> packGlyphs(const std::vector<std::pair<int, int>>& sizes, int, int)
{
    return std::vector<GlyphPlacement>(sizes.size());
}

TextureFont::TextureFont(const Font& font, int pageSize) : fontSize_(font.size()), pageSize_(pageSize) {}
TextureFont::~TextureFont() = default;
std::shared_ptr<TextureFont> TextureFont::create(const Font& font, int pageSize)
{
    return std::make_shared<TextureFont>(font, pageSize);
}
Vec2f TextureFont::measureString(const std::string&) const { return {}; }
void TextureFont::drawString(const std::string&, const Vec2f&, const TextOptions&) const {}
const TextureFont::Glyph* TextureFont::glyph(char) const { return nullptr; }

} // namespace kit
