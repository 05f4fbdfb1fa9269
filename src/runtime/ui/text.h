#pragma once
// A text widget: one or more lines ("\n") in a font and size, aligned in the widget's rectangle.
#include <memory>
#include <string>

#include "runtime/render/font.h"
#include "runtime/ui/text_alignment.h"
#include "runtime/ui/widget.h"

namespace gloam {

class Text : public Widget {
 public:
  std::string text;
  std::shared_ptr<Font> font;  // null: the fallback font
  float fontSize = 14;
  TextAlignment alignment = TextAlignment::UpperLeft;

  const Font& usedFont() const { return font ? *font : *Font::fallback(); }
  void addQuads(std::vector<UiQuad>& out) const override;
};

}  // namespace gloam
