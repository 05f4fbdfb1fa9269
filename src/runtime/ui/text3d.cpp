#include "runtime/ui/text3d.h"

#include "runtime/ui/text_layout.h"
#include "runtime/ui/ui_system.h"

namespace gloam {

// Compared exactly, without a copy of the text: a fade's smallest step shows, and a steady frame
// takes nothing from the heap.
bool Text3D::laidOutAsNow(const Font& f) const {
  const LaidOut& l = laidOut_;
  return laid_ && l.text == text && l.font == &f && l.fontSize == fontSize && l.characterSize == characterSize &&
         l.alignment == alignment && l.color.r == color.r && l.color.g == color.g && l.color.b == color.b &&
         l.color.a == color.a && l.layer == object()->layer && l.pose == object()->poseVersion();
}

void Text3D::addQuads(std::vector<UiQuad>& out) const {
  if (text.empty()) return;
  const Font& f = font ? *font : *Font::fallback();
  if (!laidOutAsNow(f)) {
    quads_.clear();
    // Laid out in font units around the object's origin, then placed in its plane.
    layoutText(text, f, fontSize, alignment, UiRect{{0, 0}, {0, 0}}, color, object()->layer, quads_);
    const float unit = characterSize / 10;
    for (UiQuad& q : quads_)
      for (Vector3& corner : q.corners) corner = object()->transformPoint(corner * unit);
    laidOut_ = {text, &f, fontSize, characterSize, alignment, color, object()->layer, object()->poseVersion()};
    laid_ = true;
  }
  out.insert(out.end(), quads_.begin(), quads_.end());
}

void Text3D::onEnable() {
  if (UiSystem* ui = UiSystem::of(object()->world())) ui->texts3d.add(this);
}
void Text3D::onDisable() {
  if (UiSystem* ui = UiSystem::of(object()->world())) ui->texts3d.remove(this);
}

}  // namespace gloam
