#pragma once
// An on-screen joystick. While held it reports its two-axis value (each axis -1..1, the handle's
// offset over the radius, x right and y up) every frame: to C++ listeners as a Vector2, and to
// content through two event lists whose float argument is the live axis value. On release the
// value returns to zero and is reported once more.
#include <functional>
#include <memory>
#include <vector>

#include "runtime/content/field_types.h"
#include "runtime/render/texture.h"
#include "runtime/ui/pointer_target.h"
#include "runtime/ui/widget.h"

namespace gloam {

class TouchJoystick : public Widget, public PointerTarget {
 public:
  std::shared_ptr<Texture> background;
  std::shared_ptr<Texture> handle;
  float radius = 0;  // canvas units; 0: half the widget width
  float handleSize = 0.4f;  // of the widget size
  EventList onMoveX;
  EventList onMoveY;

  Vector2 value() const { return value_; }
  bool held() const { return held_; }
  void addListener(std::function<void(Vector2)> listener) { listeners_.push_back(std::move(listener)); }

  void pointerDown(Vector2 canvasPoint) override;
  void pointerMove(Vector2 canvasPoint) override;
  void pointerUp(Vector2, bool) override;
  void pointerHeld() override { report(); }
  void addQuads(std::vector<UiQuad>& out) const override;

 protected:
  void onDisable() override;

 private:
  void report();
  float usedRadius() const { return radius > 0 ? radius : size.x * 0.5f; }
  Vector2 value_;
  bool held_ = false;
  std::vector<std::function<void(Vector2)>> listeners_;
};

}  // namespace gloam
