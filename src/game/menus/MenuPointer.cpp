/*
 * Feeds the interface one pointer per frame, from the hand-held controller or else from the gaze.
 * The ray is built first, the widget under it is looked up, and only then is the press decided,
 * because a gaze click depends on that widget. The highlight and the line follow from the same
 * widget. The lit picture's own colour and the resting time are carried between frames.
 */
#include "game/menus/MenuPointer.h"

#include "runtime/content/registry.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/world.h"
#include "runtime/render/camera.h"
#include "runtime/ui/picture.h"
#include "runtime/ui/ui_system.h"
#include "runtime/ui/widget.h"
#include "runtime/xr/xr.h"

namespace gloam {

void MenuPointer::onStart() {
  SceneObject* camObject = findWithTag("MainCamera");
  cam_ = camObject ? camObject->getComponent<Camera>() : nullptr;
  // The line is placed in world units; it must not inherit the hand's turns and scale.
  if (_Line) _Line->setParent(nullptr);
}

void MenuPointer::onFrame() {
  UiSystem* ui = UiSystem::of(object()->world());
  const Camera* view = cam_.get();
  if (!ui || !view) return;
  const HeadsetController* pad = XR::controller();
  // Decided anew each frame, so a controller may come or go while the menu is open.
  gazeMode_ = !(pad && pad->connected());
  const SceneObject& eye = *view->object();
  ui::PointerContact ray;
  ray.id = kPointerId;
  ray.hasRay = true;
  if (gazeMode_) {
    ray.rayOrigin = eye.position();
    ray.rayDirection = eye.forward();
  } else {
    ray.rayOrigin = object()->position();
    // The ray starts at the hand but crosses the centre of the view at aimDistance. With the eye
    // at (0, 0, 0) looking along z and the hand at (0.3, -0.4, 0), it points along (-0.3, 0.4,
    // 2.5), normalised.
    ray.rayDirection = (eye.position() + eye.forward() * aimDistance - ray.rayOrigin).normalized();
  }
  Widget* under = ui->widgetAt(ray);
  ray.down = gazeMode_ ? gazeDwellDown(under) : pad->trigger().held;
  ui->addPointer(ray);
  highlight(under);
  if (_Line) {
    _Line->setActive(!gazeMode_);
    if (!gazeMode_) placeLine(ray.rayOrigin, ray.rayDirection, under ? distanceTo(*under, ray.rayOrigin, ray.rayDirection) : maxLength);
  }
}

// Down for the frame the rest reaches the click time, up the next: one click per rest.
bool MenuPointer::gazeDwellDown(Widget* under) {
  // A change of widget, or leaving one, restarts the rest. Unscaled time lets it count while the
  // game's time stands still.
  if (under != dwellWidget_.get()) {
    dwellWidget_ = under;
    dwell_ = 0;
    dwellClicked_ = false;
    return false;
  }
  if (!under || dwellClicked_) return false;
  dwell_ += Time::unscaledDeltaTime();
  dwellClicked_ = dwell_ >= gazeClickTime;
  return dwellClicked_;
}

void MenuPointer::highlight(Widget* widget) {
  if (widget == highlighted_.get()) return;
  // The old colour goes back before the next one is stored, or a highlight could be kept as a
  // picture's own colour.
  if (Picture* was = lit_) was->color = litColor_;
  highlighted_ = widget;
  lit_ = widget ? widget->object()->getComponent<Picture>() : nullptr;
  if (Picture* now = lit_) {
    litColor_ = now->color;
    now->color = Color(highlightColor.r, highlightColor.g, highlightColor.b, litColor_.a);
  }
}

// Meets the ray with the canvas plane: a plane 3 units off along its normal, with facing 0.6,
// gives 5. A parallel ray, a plane behind, or a distance beyond maxLength gives maxLength.
float MenuPointer::distanceTo(const Widget& widget, Vector3 origin, Vector3 direction) const {
  const Canvas* canvas = widget.canvas();
  if (!canvas) return maxLength;
  const SceneObject& plane = *canvas->object();
  const float facing = Vector3::dot(direction, plane.forward());
  if (facing == 0) return maxLength;
  const float t = Vector3::dot(plane.position() - origin, plane.forward()) / facing;
  return t > 0 && t < maxLength ? t : maxLength;
}

// The box is centred halfway along the ray and stretched to its length: length 2 puts the centre 1
// unit ahead.
void MenuPointer::placeLine(Vector3 origin, Vector3 direction, float length) {
  _Line->setPosition(origin + direction * (length / 2));
  _Line->setRotation(Quaternion::lookRotation(direction));
  _Line->setLocalScale(Vector3(lineWidth, lineWidth, length));
}

GLOAM_REGISTER(MenuPointer) {
  type.base<Behaviour>()
      .field("_Line", &MenuPointer::_Line)
      .field("highlightColor", &MenuPointer::highlightColor)
      .field("aimDistance", &MenuPointer::aimDistance)
      .field("maxLength", &MenuPointer::maxLength)
      .field("lineWidth", &MenuPointer::lineWidth)
      .field("gazeClickTime", &MenuPointer::gazeClickTime);
}

}  // namespace gloam
