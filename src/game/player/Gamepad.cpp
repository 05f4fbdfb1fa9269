#include "game/player/Gamepad.h"

#include "game/core/Settings.h"
#include "runtime/content/registry.h"
#include "runtime/core/log.h"
#include "runtime/core/world.h"
#include "runtime/input/input.h"
#include "runtime/render/texture.h"
#include "runtime/ui/picture.h"
#include "runtime/ui/text.h"

namespace gloam {

namespace {
constexpr const char* kHorizontal = "Horizontal";
constexpr const char* kVertical = "Vertical";
constexpr const char* kDoneMethod = "GamepadMenu_Done";

void pick(std::string& axisName, bool& inverted, const char* name, bool invert) {
  axisName = name;
  inverted = invert;
}
}  // namespace

void Gamepad::onStart() {
  startSequence(ConnectionWatch());
  if (SceneObject* o = object()->findChild("Description")) description = o->getComponent<Text>();
  if (SceneObject* o = object()->findChild("GamepadImage")) gamepadImage = o->getComponent<Picture>();
  startSequence(Configure());
}

// Runs before the set-up's step of the frame, so every step sees this frame's buttons.
void Gamepad::onFrame() {
  const Key held = Input::highestHeldKey();
  if (held != Key::None) actualbtn = held;
  pressed = Input::key(actualbtn);
  axis = Input::axisRaw(kVertical) + Input::axisRaw(kHorizontal);
}

Sequence Gamepad::ConnectionWatch() {
  for (;;) {
    const bool reported = !Input::joystickNames().empty();
    if (!connected && reported) {
      connected = true;
      Log::write("Connected");
    } else if (connected && !reported) {
      connected = false;
      Log::write("Disconnected");
    }
    co_await seconds(1);
  }
}

Sequence Gamepad::Configure() {
  prompt("press up", img1);
  lastbtn = Key::None;
  xAxis.clear();
  yAxis.clear();
  co_await nextFrame();

  for (;;) {  // up: a stick direction or a button
    detectForwardAxis(Input::axisRaw(kVertical), Input::axisRaw(kHorizontal));
    if (!yAxis.empty() && stickCentred()) {
      useAxis = true;
      takeStick();
      break;
    }
    if (acceptButton(btnUp)) {
      // A stick nudged before the button was given is no answer: with one axis only, the pad
      // would move forward and back, never sideways, and ignore the buttons for the other ways.
      useAxis = false;
      yAxis.clear();
      invertYAxis = false;
      break;
    }
    co_await nextFrame();
  }

  co_await nextStep("press left", img2);
  for (;;) {  // left: the other stick axis, or a button
    detectSidewaysAxis(Input::axisRaw(kVertical), Input::axisRaw(kHorizontal));
    if (!xAxis.empty() && stickCentred() && useAxis) {
      takeStick();
      break;
    }
    if (!useAxis && acceptButton(btnLeft)) break;
    co_await nextFrame();
  }

  // A stick gives both directions of its axes, so down and right are asked only of buttons.
  if (!useAxis) {
    co_await nextStep("press down", img3);
    co_await awaitButton(btnDown);
    co_await nextStep("press right", img4);
    co_await awaitButton(btnRight);
  }
  co_await nextStep("press action button", img5);
  co_await awaitButton(btnFire);
  co_await nextStep("press run button", img6);
  co_await awaitButton(btnJump);
  if (Text* t = description.get()) t->text.clear();

  storeIntoSettings();
  reportDone();
}

Sequence Gamepad::nextStep(const char* text, const std::shared_ptr<Texture>& picture) {
  prompt(text, picture);
  co_await nextFrame();
}

Sequence Gamepad::awaitButton(Key& into) {
  while (!acceptButton(into)) co_await nextFrame();
}

void Gamepad::prompt(const char* text, const std::shared_ptr<Texture>& picture) {
  if (Text* t = description.get()) t->text = text;
  if (Picture* p = gamepadImage.get(); p && picture) p->texture = picture;
}

bool Gamepad::acceptButton(Key& into) {
  if (actualbtn == lastbtn || pressed) return false;
  into = actualbtn;
  lastbtn = actualbtn;
  return true;
}

bool Gamepad::stickCentred() const { return -deadZone <= axis && axis <= deadZone; }

// The flag makes the movement, which negates an inverted axis, read the pushed direction as forward.
void Gamepad::detectForwardAxis(float v, float h) {
  if (v >= deadZone) pick(yAxis, invertYAxis, kVertical, false);
  if (v <= -deadZone) pick(yAxis, invertYAxis, kVertical, true);
  if (h >= deadZone) pick(yAxis, invertYAxis, kHorizontal, false);
  if (h <= -deadZone) pick(yAxis, invertYAxis, kHorizontal, true);
}

// The flag makes the pushed direction read as left, which is negative.
void Gamepad::detectSidewaysAxis(float v, float h) {
  if (yAxis == kHorizontal) {
    if (v >= deadZone) pick(xAxis, invertXAxis, kVertical, true);
    if (v <= -deadZone) pick(xAxis, invertXAxis, kVertical, false);
  } else {
    if (h >= deadZone) pick(xAxis, invertXAxis, kHorizontal, true);
    if (h <= -deadZone) pick(xAxis, invertXAxis, kHorizontal, false);
  }
}

// The stick's release must not count as a button answer to the next question.
void Gamepad::takeStick() {
  pressed = true;
  lastbtn = actualbtn;
}

void Gamepad::storeIntoSettings() const {
  SceneObject* holder = World::current().find("Settings");
  Settings* settings = holder ? holder->getComponent<Settings>() : nullptr;
  if (!settings) return;
  settings->xAxis = xAxis;
  settings->yAxis = yAxis;
  settings->xAxisInv = invertXAxis;
  settings->yAxisInv = invertYAxis;
  settings->btnFire1 = static_cast<int>(btnFire);
  settings->btnFire2 = static_cast<int>(btnJump);
  settings->btnUp = static_cast<int>(btnUp);
  settings->btnLeft = static_cast<int>(btnLeft);
  settings->btnDown = static_cast<int>(btnDown);
  settings->btnRight = static_cast<int>(btnRight);
}

// The menu that owns the panel starts the game: the nearest behaviour on the panel or above it
// that answers GamepadMenu_Done (the main menu, or its VR variant). It is reached through the
// registry so the set-up does not depend on the menus' code.
void Gamepad::reportDone() {
  Registry& registry = Registry::instance();
  for (SceneObject* o = object(); o; o = o->parent())
    for (const auto& component : o->components()) {
      const TypeInfo* type = registry.typeOf(*component);
      if (const MethodInfo* done = type ? type->method(kDoneMethod) : nullptr) {
        done->invoke(*component, {});
        return;
      }
    }
  Log::write("No menu above " + object()->name + " answers " + kDoneMethod);
}

GLOAM_REGISTER(Gamepad) {
  type.base<Behaviour>()
      .field("xAxis", &Gamepad::xAxis)
      .field("yAxis", &Gamepad::yAxis)
      .field("invertXAxis", &Gamepad::invertXAxis)
      .field("invertYAxis", &Gamepad::invertYAxis)
      .field("btnUp", &Gamepad::btnUp)
      .field("btnDown", &Gamepad::btnDown)
      .field("btnLeft", &Gamepad::btnLeft)
      .field("btnRight", &Gamepad::btnRight)
      .field("btnFire", &Gamepad::btnFire)
      .field("btnJump", &Gamepad::btnJump)
      .field("useAxis", &Gamepad::useAxis)
      .field("deadZone", &Gamepad::deadZone)
      .field("img1", &Gamepad::img1)
      .field("img2", &Gamepad::img2)
      .field("img3", &Gamepad::img3)
      .field("img4", &Gamepad::img4)
      .field("img5", &Gamepad::img5)
      .field("img6", &Gamepad::img6);
}

}  // namespace gloam
