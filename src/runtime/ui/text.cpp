/*
 * Lays the text out in the widget's rectangle; empty text adds no quads.
 */
#include "runtime/ui/text.h"

#include "runtime/ui/text_layout.h"

namespace gloam {

void Text::addQuads(std::vector<UiQuad>& out) const {
  if (!text.empty()) layoutText(text, usedFont(), fontSize, alignment, rect(), color, object()->layer, out);
}

}  // namespace gloam
