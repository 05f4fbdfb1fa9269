/*
 * Adds the widget's rectangle to the quads, passing a null texture through.
 */
#include "runtime/ui/picture.h"

namespace gloam {

void Picture::addQuads(std::vector<UiQuad>& out) const { addRectQuad(out, rect(), color, texture.get()); }

}  // namespace gloam
