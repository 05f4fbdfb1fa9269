#pragma once
// Lays out lines of text as glyph quads inside a box (y up), aligned as asked.
#include <string_view>
#include <vector>

#include "runtime/render/font.h"
#include "runtime/render/ui_quad.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/text_alignment.h"

namespace gloam {

void layoutText(std::string_view text, const Font& font, float size, TextAlignment alignment, const UiRect& box, Color color,
                int layer, std::vector<UiQuad>& out);

}  // namespace gloam
