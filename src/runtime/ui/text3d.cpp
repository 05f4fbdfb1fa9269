#include "runtime/ui/text3d.h"

#include "runtime/ui/text_layout.h"
#include "runtime/ui/ui_system.h"

namespace gloam {

void Text3D::addQuads(std::vector<UiQuad>& out) const {
  if (text.empty()) return;
  const Font& f = font ? *font : *Font::fallback();
  std::size_t first = out.size();
  // Laid out in font units around the object's origin, then placed in its plane.
  layoutText(text, f, fontSize, alignment, UiRect{{0, 0}, {0, 0}}, color, object()->layer, out);
  float unit = characterSize / 10;
  for (std::size_t i = first; i < out.size(); ++i)
    for (Vector3& corner : out[i].corners) corner = object()->transformPoint(corner * unit);
}

void Text3D::onEnable() {
  if (UiSystem* ui = UiSystem::of(object()->world())) ui->texts3d.add(this);
}
void Text3D::onDisable() {
  if (UiSystem* ui = UiSystem::of(object()->world())) ui->texts3d.remove(this);
}

}  // namespace gloam
