/*
 * Turns text into one quad per drawn glyph. The row and the height of all lines together fix the
 * first baseline; each line is then measured, placed by its column and appended to out.
 */
#include "runtime/ui/text_layout.h"

namespace gloam {

void layoutText(std::string_view text, const Font& font, float size, TextAlignment alignment, const UiRect& box, Color color,
                int layer, std::vector<UiQuad>& out) {
  // MiddleRight is 5, so column 2 and row 1.
  int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  int lines = 1;
  for (char c : text) lines += c == '\n';
  float lineHeight = font.lineHeight(size);
  float block = font.ascent(size) + font.descent(size) + lineHeight * static_cast<float>(lines - 1);
  // In the middle row, a box from 0 to 100 and a block of 40 put the top at 70.
  float top = row == 0 ? box.max().y : row == 1 ? box.min.y + (box.size.y + block) * 0.5f : box.min.y + block;
  float baseline = top - font.ascent(size);
  std::size_t start = 0;
  // With <=, a final newline still yields its empty last line; after that, end + 1 exceeds the
  // size and the loop ends.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    float width = font.width(line, size);
    float pen = column == 0 ? box.min.x : column == 1 ? box.min.x + (box.size.x - width) * 0.5f : box.max().x - width;
    GlyphQuad g;
    // nextCharacter advances i, so characters without a quad can be skipped by continue.
    for (std::size_t i = 0; i < line.size();) {
      if (!font.glyph(nextCharacter(line, i), size, pen, g)) continue;
      UiQuad q;
      q.corners[0] = {g.min.x, baseline + g.min.y, 0};
      q.corners[1] = {g.min.x, baseline + g.max.y, 0};
      q.corners[2] = {g.max.x, baseline + g.max.y, 0};
      q.corners[3] = {g.max.x, baseline + g.min.y, 0};
      q.uvMin = g.uvMin;
      q.uvMax = g.uvMax;
      q.color = color;
      q.texture = &font.atlas();
      q.coverage = true;
      q.layer = layer;
      out.push_back(q);
    }
    baseline -= lineHeight;
    start = end + 1;
  }
}

}  // namespace gloam
