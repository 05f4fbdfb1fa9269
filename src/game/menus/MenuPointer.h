#pragma once
// The headset's pointer at the menus in the world: a ray from the hand-held controller, drawn as a
// thin line up to the panel it meets, that lights the button under it and presses it with the
// trigger. Without a controller the gaze points instead (from the centre of the view) and clicks
// by resting on a button for the auto-click time.
#include "runtime/core/behaviour.h"
#include "runtime/core/math.h"
#include "runtime/core/object.h"
#include "runtime/ui/widget.h"

namespace gloam {

class Camera;
class Picture;

class MenuPointer : public Behaviour {
 public:
  // The interface's pointer number of the controller ray (the gaze of Interactions has its own).
  static constexpr int kPointerId = 1001;

  // A thin box the length of the ray; hidden while the gaze points.
  Ref<SceneObject> _Line;
  Color highlightColor{0.85f, 0.62f, 0.25f, 1};
  // The controller aims at the point this far along the view, where the player looks.
  float aimDistance = 2.5f;
  float maxLength = 6;
  float lineWidth = 0.006f;
  float gazeClickTime = 1.3f;

  // The button lit this frame, or null.
  Widget* highlighted() const { return highlighted_.get(); }
  bool gazeMode() const { return gazeMode_; }

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  void highlight(Widget* widget);
  bool gazeDwellDown(Widget* under);
  void placeLine(Vector3 origin, Vector3 direction, float length);
  float distanceTo(const Widget& widget, Vector3 origin, Vector3 direction) const;

  Ref<Camera> cam_;
  Ref<Widget> highlighted_;
  Ref<Picture> lit_;
  Color litColor_;
  Ref<Widget> dwellWidget_;
  float dwell_ = 0;
  bool dwellClicked_ = false;
  bool gazeMode_ = false;
};

}  // namespace gloam
