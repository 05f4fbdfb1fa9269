#pragma once
// The interface as a world facility: each frame it hands pointer presses, moves and releases to
// the widget under them (topmost first), then lays out every canvas and 3D text into the
// renderer's quads. Headless runs do the same; only the drawing is missing.
#include <optional>
#include <vector>

#include "runtime/core/world.h"
#include "runtime/render/roster.h"
#include "runtime/render/ui_quad.h"
#include "runtime/ui/pointer_state.h"

namespace gloam {

class Canvas;
class PointerTarget;
class Text3D;
class Widget;

class UiSystem : public System {
 public:
  explicit UiSystem(World& world);
  static UiSystem* of(const World* world);

  // The pointers of this frame; the input backend calls it every frame before update.
  void setPointers(const ui::PointerState& state) { pointers_ = state; }
  const ui::PointerState& pointers() const { return pointers_; }
  // A pointer added after the frame's own (a VR gaze), until the end of this frame's update.
  void addPointer(const ui::PointerContact& contact);
  // The topmost widget with a pointer target under a screen point, or null. World-space canvases
  // are reached through the main camera's ray through that point.
  Widget* widgetAt(Vector2 screenPoint);
  Widget* widgetAt(const ui::PointerContact& contact);
  // Where a pointer meets a canvas, in the canvas's units; none when it misses its plane (or, for a
  // ray pointer, when the canvas is on the screen).
  std::optional<Vector2> canvasPoint(const Canvas& canvas, const ui::PointerContact& contact) const;

  void update(float delta) override;
  void render() override;

  Roster<Canvas> canvases;
  Roster<Text3D> texts3d;

 private:
  struct Capture {
    int id;
    Ref<Widget> widget;
  };
  void collectWidgets();
  PointerTarget* targetOf(Widget& widget) const;
  void press(const ui::PointerContact& contact);

  World& world_;
  ui::PointerState pointers_;
  ui::PointerState previous_;
  std::vector<Capture> captures_;
  std::vector<Canvas*> canvasOrder_;
  std::vector<Widget*> widgets_;
  std::vector<UiQuad> scratch_;
};

}  // namespace gloam
