/*
 * Converts the drag of a single finger from pixels to degrees and passes it to view_, which turns
 * the view within the pitch limits. The finger that owns the view is remembered across frames in
 * finger_.
 */
#include "game/player/TouchLook.h"

#include "game/core/Settings.h"
#include "runtime/content/registry.h"
#include "runtime/core/world.h"
#include "runtime/input/input.h"
#include "runtime/render/screen.h"
#include "runtime/ui/ui_system.h"

namespace gloam {

namespace {
bool onAControl(Vector2 screenPoint) {
  UiSystem* ui = UiSystem::of(World::currentOrNull());
  return ui && ui->widgetAt(screenPoint);
}
}  // namespace

void TouchLook::onCreate() { view_.attach(*object()); }

// One finger turns the view at a time: the first that comes down on the free part of the screen,
// until it lifts.
void TouchLook::onFrame() {
  const int height = Screen::height();
  // Height scales both axes, so they turn at the same rate: at sensitivity 1 and 1080 pixels, 180
  // / 1080 makes a 60-pixel drag 10 degrees.
  const float degreesPerPixel = height > 0 ? degreesPerScreen * Settings::TouchSensitivity() / height : 0;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch& touch = Input::touch(i);
    // Controls are checked only at touch-down, so a finger sliding off a button never takes the
    // view.
    if (finger_ == kNoFinger && touch.phase == TouchPhase::Began && !onAControl(touch.position)) finger_ = touch.fingerId;
    if (touch.fingerId != finger_) continue;
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      finger_ = kNoFinger;
    } else {
      view_.turn(touch.deltaPosition.x * degreesPerPixel, touch.deltaPosition.y * degreesPerPixel, minPitch, maxPitch);
    }
  }
}

GLOAM_REGISTER(TouchLook) {
  type.base<Behaviour>()
      .field("degreesPerScreen", &TouchLook::degreesPerScreen)
      .field("minPitch", &TouchLook::minPitch)
      .field("maxPitch", &TouchLook::maxPitch);
}

}  // namespace gloam
