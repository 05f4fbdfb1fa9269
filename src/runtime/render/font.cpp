#include "runtime/render/font.h"

#include <stb_truetype.h>

#include "runtime/content/assets.h"
#include "runtime/core/content_error.h"
#include "runtime/core/size_caps.h"

namespace gloam {

namespace {
constexpr int kFirst = 32, kCount = 224;  // Latin-1 from the space
constexpr float kBakeSize = 48;
constexpr int kAtlasSize = 1024;
}  // namespace

std::shared_ptr<Font> Font::load(const std::filesystem::path& file, const std::string& displayName) {
  const std::vector<unsigned char> bytes = caps::readCapped(file, caps::kFontBytes, "font");
  stbtt_fontinfo info;
  if (bytes.empty() || !stbtt_InitFont(&info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0)))
    throw ContentError(file.string(), "", "not a readable TrueType font");
  std::vector<unsigned char> coverage(static_cast<std::size_t>(kAtlasSize) * kAtlasSize);
  std::vector<stbtt_bakedchar> baked(kCount);
  if (stbtt_BakeFontBitmap(bytes.data(), 0, kBakeSize, coverage.data(), kAtlasSize, kAtlasSize, kFirst, kCount, baked.data()) == 0)
    throw ContentError(file.string(), "", "its glyphs do not fit the atlas");
  auto font = std::make_shared<Font>();
  font->name_ = displayName;
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  float scale = stbtt_ScaleForPixelHeight(&info, 1.0f);
  font->ascent_ = ascent * scale;
  font->descent_ = -descent * scale;
  font->lineGap_ = (ascent - descent + gap) * scale;
  for (const stbtt_bakedchar& b : baked)
    font->glyphs_.push_back({float(b.x0), float(b.y0), float(b.x1), float(b.y1), b.xoff, b.yoff, b.xadvance});
  std::vector<std::uint8_t> rgba(coverage.size() * 4);
  for (std::size_t i = 0; i < coverage.size(); ++i) {
    rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = coverage[i];
    rgba[i * 4 + 3] = coverage[i];
  }
  font->atlas_ = std::make_shared<Texture>(kAtlasSize, kAtlasSize, std::move(rgba), displayName + " atlas");
  return font;
}

const std::shared_ptr<Font>& Font::fallback() {
  static const std::shared_ptr<Font> font =
      load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "DejaVuSans");
  return font;
}

const Font::Baked* Font::find(char32_t c) const {
  if (c < kFirst || c >= static_cast<char32_t>(kFirst + kCount)) return nullptr;
  return &glyphs_[c - kFirst];
}

bool Font::glyph(char32_t character, float size, float& penX, GlyphQuad& out) const {
  const Baked* b = find(character);
  float s = size / kBakeSize;
  if (!b) {
    penX += glyphs_[0].advance * s;
    return false;
  }
  out.min = {penX + b->xoff * s, -(b->yoff + (b->y1 - b->y0)) * s};
  out.max = {penX + (b->xoff + (b->x1 - b->x0)) * s, -b->yoff * s};
  // The atlas is stored top row first and drawn with v = 1 at its top.
  out.uvMin = {b->x0 / kAtlasSize, 1 - b->y1 / kAtlasSize};
  out.uvMax = {b->x1 / kAtlasSize, 1 - b->y0 / kAtlasSize};
  penX += b->advance * s;
  return b->x1 > b->x0;
}

float Font::width(std::string_view line, float size) const {
  float pen = 0;
  GlyphQuad q;
  for (std::size_t i = 0; i < line.size();) glyph(nextCharacter(line, i), size, pen, q);
  return pen;
}

char32_t nextCharacter(std::string_view text, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char c = byte(i);
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
    ++i;
    return U'?';
  }
  char32_t value = extra == 0 ? c : c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char next = byte(i + static_cast<std::size_t>(k));
    if ((next >> 6) != 2) {
      ++i;
      return U'?';
    }
    value = (value << 6) | (next & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return value;
}

namespace {
const bool fontLoader = AssetLoaders::add<Font>(
    [](const std::filesystem::path& file, const std::string& path) { return Font::load(file, path); });
}

}  // namespace gloam
