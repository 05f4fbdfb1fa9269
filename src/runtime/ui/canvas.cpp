/*
 * Converts canvas units to output coordinates and gathers the canvas's widgets. In screen space
 * the extent follows the world's renderer, while a world-space canvas uses its own size and its
 * object's transform. Enabling adds the canvas to the world's UiSystem, and disabling takes it out
 * again.
 */
#include "runtime/ui/canvas.h"

#include "runtime/render/render_system.h"
#include "runtime/ui/ui_system.h"
#include "runtime/ui/widget.h"

namespace gloam {

namespace {
const RenderSystem* rendererOf(const Canvas& c) { return RenderSystem::of(c.object()->world()); }
}  // namespace

float Canvas::scale() const {
  const RenderSystem* r = rendererOf(*this);
  if (mode == CanvasMode::WorldSpace || referenceHeight <= 0 || !r) return 1;
  // A screen 1080 pixels high with referenceHeight 720 gives 1.5, and rect() then divides back to
  // a height of 720 units.
  return static_cast<float>(r->screenHeight()) / referenceHeight;
}

UiRect Canvas::rect() const {
  if (mode == CanvasMode::WorldSpace) return {{0, 0}, size};
  const RenderSystem* r = rendererOf(*this);
  float s = scale();
  return r ? UiRect{{0, 0}, {r->screenWidth() / s, r->screenHeight() / s}} : UiRect{{0, 0}, size};
}

Vector3 Canvas::toOutput(Vector2 p) const {
  if (mode == CanvasMode::ScreenSpace) return {p.x * scale(), p.y * scale(), 0};
  // Moves the panel's centre to the object's origin: with size 100 by 100, point (50, 50) becomes
  // (0, 0, 0) before the transform.
  return object()->transformPoint({p.x - size.x * 0.5f, p.y - size.y * 0.5f, 0});
}

const std::vector<Widget*>& Canvas::widgets() const {
  return widgets_.get(*object(), [&](std::vector<Widget*>& found) {
    found.clear();
    object()->visit(true, [&](const SceneObject& o) {
      for (const auto& c : o.components())
        if (auto* w = dynamic_cast<Widget*>(c.get()); w && w->canvas() == this) found.push_back(w);
      return true;
    });
  });
}

void Canvas::onEnable() {
  if (UiSystem* ui = UiSystem::of(object()->world())) ui->canvases.add(this);
}
void Canvas::onDisable() {
  if (UiSystem* ui = UiSystem::of(object()->world())) ui->canvases.remove(this);
}

}  // namespace gloam
