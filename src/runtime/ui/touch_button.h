#pragma once
// An on-screen touch button: reports the press and the release through event lists.
#include <memory>

#include "runtime/content/field_types.h"
#include "runtime/render/texture.h"
#include "runtime/ui/pointer_target.h"
#include "runtime/ui/widget.h"

namespace gloam {

class TouchButton : public Widget, public PointerTarget {
 public:
  std::shared_ptr<Texture> texture;
  Color pressedColor{0.7f, 0.7f, 0.7f, 1};
  EventList onPress;
  EventList onRelease;

  bool pressed() const { return pressed_; }
  void pointerDown(Vector2) override;
  void pointerUp(Vector2, bool) override;
  void addQuads(std::vector<UiQuad>& out) const override;

 protected:
  void onDisable() override;

 private:
  bool pressed_ = false;
};

}  // namespace gloam
