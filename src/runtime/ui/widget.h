#pragma once
// Something drawn on a canvas: a rectangle placed against its parent's rectangle (the parent
// widget's, else the canvas's) by an anchor, an offset and a pivot, with a colour whose alpha
// fades it. The object's local scale scales the size.
#include <vector>

#include "runtime/core/component.h"
#include "runtime/render/ui_quad.h"
#include "runtime/ui/canvas.h"

namespace gloam {

class Widget : public Component {
 public:
  Vector2 anchor{0.5f, 0.5f};   // point of the parent rectangle, 0..1
  Vector2 position;             // offset from the anchor, canvas units
  Vector2 size{100, 100};
  Vector2 pivot{0.5f, 0.5f};    // point of this rectangle placed at the anchor
  Color color = Color::white();
  bool raycastTarget = true;

  Canvas* canvas() const;
  // In canvas units from the canvas's bottom left.
  UiRect rect() const;
  // Adds what this widget draws, in canvas units; the interface maps them to the output.
  virtual void addQuads(std::vector<UiQuad>& out) const {}

 protected:
  void addRectQuad(std::vector<UiQuad>& out, const UiRect& r, Color c, const Texture* texture) const;

 private:
  // The canvas in its parents, and the parent widget on the same canvas whose rectangle this
  // one is placed in; found again only after the hierarchy has changed.
  struct Placement {
    Canvas* canvas = nullptr;
    const Widget* parent = nullptr;
  };
  const Placement& placement() const;
  HierarchyCache<Placement> placement_;
};

}  // namespace gloam
