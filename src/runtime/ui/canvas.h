#pragma once
// The root of a group of widgets: drawn over the screen (screen space), or as a flat panel in
// the world at its object's pose (world space, one canvas unit = one world unit times the
// object's scale). Screen canvases scale their units so that referenceHeight units fill the
// screen height (0: one unit per pixel).
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/hierarchy_cache.h"
#include "runtime/core/math.h"

namespace gloam {

class Widget;

enum class CanvasMode { ScreenSpace, WorldSpace };

struct UiRect {
  Vector2 min, size;
  Vector2 max() const { return min + size; }
  bool contains(Vector2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
};

class Canvas : public Component {
 public:
  CanvasMode mode = CanvasMode::ScreenSpace;
  float referenceHeight = 0;
  int sortOrder = 0;
  Vector2 size{100, 100};  // world space: the panel in canvas units, centred on the object

  // Canvas units to screen pixels (screen space).
  float scale() const;
  // The whole canvas in its own units, from the bottom left.
  UiRect rect() const;
  // A canvas point in output coordinates: screen pixels, or world units for world canvases.
  Vector3 toOutput(Vector2 canvasPoint) const;
  // The widgets drawn on this canvas (not on a canvas inside it), switched on or off, in hierarchy
  // order; gathered again only after the hierarchy has changed.
  const std::vector<Widget*>& widgets() const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  HierarchyCache<std::vector<Widget*>> widgets_;
};

}  // namespace gloam
