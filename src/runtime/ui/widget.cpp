/*
 * Places a widget by walking up its parent widgets to the canvas. The links are cached, but the
 * rectangle is computed on every call, so changed fields show at once.
 */
#include "runtime/ui/widget.h"

namespace gloam {

const Widget::Placement& Widget::placement() const {
  return placement_.get(*object(), [&](Placement& p) {
    p.canvas = object()->getComponentInParent<Canvas>();
    const SceneObject* up = object()->parent();
    // Directly under a canvas object the canvas's rectangle counts, even if that object also
    // carries a widget.
    const Widget* above = up && !up->getComponent<Canvas>() ? up->getComponentInParent<Widget>() : nullptr;
    p.parent = above && above->canvas() == p.canvas ? above : nullptr;
  });
}

Canvas* Widget::canvas() const { return placement().canvas; }

UiRect Widget::rect() const {
  const Placement& placed = placement();
  UiRect parent;
  if (placed.parent)
    parent = placed.parent->rect();
  else if (placed.canvas)
    parent = placed.canvas->rect();
  Vector3 scale = object()->localScale();
  Vector2 scaled(size.x * scale.x, size.y * scale.y);
  // In a parent 800 wide starting at 0, anchor 0.5 and position 10 give 410; a width of 100 with
  // pivot 0.5 then starts at 360.
  Vector2 at(parent.min.x + parent.size.x * anchor.x + position.x, parent.min.y + parent.size.y * anchor.y + position.y);
  return {{at.x - scaled.x * pivot.x, at.y - scaled.y * pivot.y}, scaled};
}

void Widget::addRectQuad(std::vector<UiQuad>& out, const UiRect& r, Color c, const Texture* texture) const {
  UiQuad q;
  Vector2 max = r.max();
  // Corners run bottom left, top left, top right, bottom right.
  q.corners[0] = {r.min.x, r.min.y, 0};
  q.corners[1] = {r.min.x, max.y, 0};
  q.corners[2] = {max.x, max.y, 0};
  q.corners[3] = {max.x, r.min.y, 0};
  q.color = c;
  q.texture = texture;
  q.layer = object()->layer;
  out.push_back(q);
}

}  // namespace gloam
