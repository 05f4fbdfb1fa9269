#pragma once
// A TrueType or OpenType font from the content ("fonts/DejaVuSans.ttf"), read by FreeType and
// baked once into a glyph atlas whose red channel is coverage. Text of any size scales the baked
// glyphs.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/math.h"
#include "runtime/render/texture.h"

namespace gloam {

struct GlyphQuad {
  Vector2 min, max;  // y up, relative to the pen on the baseline
  Vector2 uvMin, uvMax;
};

class Font {
 public:
  // Throws ContentError naming the file and the fault when it is not a sound TrueType or OpenType
  // font: too large, tables past its end, glyph counts it does not back, glyphs that cannot be
  // drawn or that would not fit the atlas.
  static std::shared_ptr<Font> load(const std::filesystem::path& file, const std::string& displayName);
  // DejaVu Sans from the system fonts, for text without a font.
  static const std::shared_ptr<Font>& fallback();

  const std::string& name() const { return name_; }
  const Texture& atlas() const { return *atlas_; }
  float ascent(float size) const { return ascent_ * size; }
  float descent(float size) const { return descent_ * size; }
  float lineHeight(float size) const { return lineGap_ * size; }
  // The quad of a character at the pen; advances the pen. False for characters without a glyph
  // (they advance like a space).
  bool glyph(char32_t character, float size, float& penX, GlyphQuad& out) const;
  float width(std::string_view line, float size) const;

 private:
  struct Baked {
    float x0, y0, x1, y1, xoff, yoff, advance;
  };
  const Baked* find(char32_t c) const;
  std::string name_;
  std::shared_ptr<Texture> atlas_;
  std::vector<Baked> glyphs_;
  float ascent_ = 0.8f, descent_ = 0.2f, lineGap_ = 1.2f;
};

// The next UTF-8 character of text at i (advancing i); invalid bytes read as '?'.
char32_t nextCharacter(std::string_view text, std::size_t& i);

}  // namespace gloam
