/*
 * Routes pointers to widgets and turns widgets into renderer quads. Both halves rest on one
 * back-to-front widget list, rebuilt whenever it is needed: rendering walks it from the front and
 * hit testing from the back, so what is drawn on top takes the press. A press captures its widget
 * under the contact's id, and that contact's moves and release then go to the widget wherever the
 * pointer wanders. The frame's pointers must be set before update, which compares them with the
 * previous frame's to find new presses. The last part registers the components and enums with
 * content.
 */
#include "runtime/ui/ui_system.h"

#include <cmath>

#include "runtime/render/camera.h"
#include "runtime/render/render_system.h"
#include "runtime/ui/button.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/text3d.h"
#include "runtime/ui/widget.h"
#include "runtime/content/registry.h"
#include "runtime/ui/picture.h"
#include "runtime/ui/text.h"
#include "runtime/ui/touch_button.h"
#include "runtime/ui/touch_joystick.h"

namespace gloam {

// These are starting capacities, not limits. The lists are cleared and refilled rather than
// replaced, so their storage is reused between frames.
UiSystem::UiSystem(World& world) : world_(world) {
  widgets_.reserve(256);
  scratch_.reserve(1024);
  captures_.reserve(ui::PointerState::kMaxContacts);
}

UiSystem* UiSystem::of(const World* world) { return world ? world->system<UiSystem>() : nullptr; }

namespace {

// Canvases go by their sort order; among equals the world canvases come first, the farthest from
// the main camera first, so that a nearer panel is drawn over a farther one (world quads write no
// depth) and takes the pointer from it.
bool drawsBefore(const Canvas& a, const Canvas& b, Vector3 eye) {
  if (a.sortOrder != b.sortOrder) return a.sortOrder < b.sortOrder;
  const bool aWorld = a.mode == CanvasMode::WorldSpace, bWorld = b.mode == CanvasMode::WorldSpace;
  if (aWorld != bWorld) return aWorld;
  // Screen canvases of equal sort order count as equal, which leaves them in roster order.
  if (!aWorld) return false;
  // Squared distances order the same way as distances and need no root.
  return (a.object()->position() - eye).sqrMagnitude() > (b.object()->position() - eye).sqrMagnitude();
}

}  // namespace

void UiSystem::collectWidgets() {
  // The sort works on a copy, so the roster keeps its own order.
  canvasOrder_.assign(canvases.begin(), canvases.end());
  const Camera* camera = Camera::main();
  const Vector3 eye = camera ? camera->object()->position() : Vector3();
  // An insertion sort that swaps only on a strict "before", so equal canvases keep their relative
  // order and do not trade places between frames. Sort orders 2, 0, 1 become 0, 2, 1 and then 0,
  // 1, 2.
  for (std::size_t i = 1; i < canvasOrder_.size(); ++i)
    for (std::size_t j = i; j > 0 && drawsBefore(*canvasOrder_[j], *canvasOrder_[j - 1], eye); --j)
      std::swap(canvasOrder_[j], canvasOrder_[j - 1]);
  // The list holds plain pointers, good only until the scene changes; callers collect again
  // instead of keeping it.
  widgets_.clear();
  for (const Canvas* canvas : canvasOrder_)
    for (Widget* w : canvas->widgets())
      if (w->isActiveAndEnabled()) widgets_.push_back(w);
}

// The widget itself is preferred, then an enabled Button on it. Null means the widget does not
// react, though it can still block what lies beneath.
PointerTarget* UiSystem::targetOf(Widget& widget) const {
  if (auto* t = dynamic_cast<PointerTarget*>(&widget)) return t;
  Button* b = widget.getComponent<Button>();
  return b && b->isActiveAndEnabled() ? b : nullptr;
}

void UiSystem::addPointer(const ui::PointerContact& contact) { pointers_.push(contact); }

// A world canvas is its object's local plane z = 0, centred on the object.
std::optional<Vector2> UiSystem::canvasPoint(const Canvas& canvas, const ui::PointerContact& contact) const {
  if (canvas.mode == CanvasMode::ScreenSpace) {
    // A ray pointer has no place on the screen, so it passes screen canvases by.
    if (contact.hasRay) return std::nullopt;
    // At a scale of 2, the screen point (300, 200) is (150, 100) in canvas units.
    return contact.position / canvas.scale();
  }
  Vector3 origin = contact.rayOrigin, direction = contact.rayDirection;
  if (!contact.hasRay) {
    const Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    const Ray ray = camera->screenPointToRay({contact.position.x, contact.position.y, 0});
    origin = ray.origin;
    direction = ray.direction;
  }
  const SceneObject& o = *canvas.object();
  const Vector3 normal = o.forward();
  const float facing = Vector3::dot(direction, normal);
  // A ray almost parallel to the plane would make the division below blow up.
  if (std::fabs(facing) < 1e-6f) return std::nullopt;
  // Distance along the ray to the plane, in lengths of direction. With the plane 3 units ahead and
  // a unit ray along the normal, facing is 1 and t is 3. Seen from the other side both signs flip,
  // so t stays positive and the panel can be hit from either side.
  const float t = Vector3::dot(o.position() - origin, normal) / facing;
  if (t < 0) return std::nullopt;
  const Vector3 local = o.inverseTransformPoint(origin + direction * t);
  // Local coordinates start at the centre, widget rectangles at the bottom left: on a 400 by 300
  // canvas, local (0, 0) becomes (200, 150). The point may lie outside the canvas; the caller
  // tests it against a rectangle.
  return Vector2(local.x + canvas.size.x * 0.5f, local.y + canvas.size.y * 0.5f);
}

Widget* UiSystem::widgetAt(Vector2 screenPoint) {
  ui::PointerContact contact;
  contact.position = screenPoint;
  return widgetAt(contact);
}

// Game code asks between the interface's updates, when a scene change may have ended widgets of
// the last list, so the list is made afresh.
Widget* UiSystem::widgetAt(const ui::PointerContact& contact) {
  collectWidgets();
  for (auto it = widgets_.rbegin(); it != widgets_.rend(); ++it) {
    Widget* w = *it;
    Canvas* c = w->canvas();
    // With raycastTarget off a widget is looked through, and the search goes on beneath it.
    if (!w->raycastTarget || !c) continue;
    const std::optional<Vector2> at = canvasPoint(*c, contact);
    if (!at || !w->rect().contains(*at)) continue;
    // The topmost picture takes the pointer, whether or not it reacts.
    return targetOf(*w) ? w : nullptr;
  }
  return nullptr;
}

void UiSystem::press(const ui::PointerContact& contact) {
  Widget* w = widgetAt(contact);
  if (!w) return;
  captures_.push_back({contact.id, w});
  // widgetAt returns only widgets that have a target, so this one is not null. The capture is
  // already stored, so if the handler disables the widget, the capture loop in update drops it.
  targetOf(*w)->pointerDown(canvasPoint(*w->canvas(), contact).value_or(Vector2()));
}

void UiSystem::update(float) {
  collectWidgets();
  for (int i = 0; i < pointers_.count; ++i) {
    const ui::PointerContact& contact = pointers_.contacts[static_cast<std::size_t>(i)];
    const ui::PointerContact* before = previous_.find(contact.id);
    // Only the change to down presses: a contact that was absent or up last frame. One held over
    // both frames does not press again on whatever it slides onto.
    if (contact.down && !(before && before->down)) press(contact);
  }
  // Captures made just above are included, so a new press also gets its first move and held call
  // this frame. The index advances only when an entry stays, since erasing shifts the next one
  // into its place.
  for (std::size_t i = 0; i < captures_.size();) {
    Capture& capture = captures_[i];
    Widget* w = capture.widget.get();
    PointerTarget* target = w && w->isActiveAndEnabled() ? targetOf(*w) : nullptr;
    const ui::PointerContact* contact = pointers_.find(capture.id);
    // A widget that is gone, disabled or without a target loses its capture with no pointerUp, so
    // it has to clear its own pressed state.
    if (!target) {
      captures_.erase(captures_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    Canvas* c = w->canvas();
    const std::optional<Vector2> point = contact && c ? canvasPoint(*c, *contact) : std::nullopt;
    // Without a meeting point the widget is given a position far outside any ordinary rectangle.
    const Vector2 at = point.value_or(Vector2(-1e9f, -1e9f));
    // A contact missing from this frame counts as released, and as released outside the widget.
    if (!contact || !contact->down) {
      target->pointerUp(at, point && w->rect().contains(at));
      captures_.erase(captures_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // The move comes first, so that what pointerHeld reports can rest on this frame's position.
    // Both calls come every frame, even for a pointer at rest.
    target->pointerMove(at);
    target->pointerHeld();
    ++i;
  }
  // Added pointers are remembered too, so one that stays down under the same id is pressed once.
  previous_ = pointers_;
}

void UiSystem::render() {
  RenderSystem* renderer = RenderSystem::of(&world_);
  if (!renderer) return;
  // The scene may have changed since update, so its list is not reused.
  collectWidgets();
  // 3D texts stand in the level (signs, labels); the world panels go over them.
  for (Text3D* t : texts3d) t->addQuads(renderer->worldQuads);
  for (Widget* w : widgets_) {
    Canvas* c = w->canvas();
    // Each widget is laid out alone in the scratch list, so the mapping below touches only its own
    // corners and not quads already handed to the renderer.
    scratch_.clear();
    w->addQuads(scratch_);
    auto& out = c->mode == CanvasMode::ScreenSpace ? renderer->screenQuads : renderer->worldQuads;
    for (UiQuad& q : scratch_) {
      for (Vector3& corner : q.corners) corner = c->toOutput({corner.x, corner.y});
      out.push_back(q);
    }
  }
}

}  // namespace gloam

// --- content registration of the components ------------------------------------------------

namespace gloam {

namespace {
// The variable exists for its initialiser, which registers the enums during static initialisation.
// The second registration runs only if the first returns true.
[[maybe_unused]] const bool enums =
    registerEnum<CanvasMode>({{"ScreenSpace", CanvasMode::ScreenSpace}, {"WorldSpace", CanvasMode::WorldSpace}}) &&
    registerEnum<TextAlignment>({{"UpperLeft", TextAlignment::UpperLeft},
                                 {"UpperCenter", TextAlignment::UpperCenter},
                                 {"UpperRight", TextAlignment::UpperRight},
                                 {"MiddleLeft", TextAlignment::MiddleLeft},
                                 {"MiddleCenter", TextAlignment::MiddleCenter},
                                 {"MiddleRight", TextAlignment::MiddleRight},
                                 {"LowerLeft", TextAlignment::LowerLeft},
                                 {"LowerCenter", TextAlignment::LowerCenter},
                                 {"LowerRight", TextAlignment::LowerRight}});
}  // namespace

GLOAM_REGISTER(Canvas) {
  type.base<Component>()
      .field("mode", &Canvas::mode)
      .field("referenceHeight", &Canvas::referenceHeight)
      .field("sortOrder", &Canvas::sortOrder)
      .field("size", &Canvas::size);
}

// Picture, Text, TouchButton and TouchJoystick name this type as their base and list only their
// own fields.
GLOAM_REGISTER(Widget) {
  type.base<Component>()
      .field("anchor", &Widget::anchor)
      .field("position", &Widget::position)
      .field("size", &Widget::size)
      .field("pivot", &Widget::pivot)
      .field("color", &Widget::color)
      .field("raycastTarget", &Widget::raycastTarget);
}

GLOAM_REGISTER(Picture) { type.base<Widget>().field("texture", &Picture::texture); }

GLOAM_REGISTER(Text) {
  type.base<Widget>()
      .field("text", &Text::text)
      .field("font", &Text::font)
      .field("fontSize", &Text::fontSize)
      .field("alignment", &Text::alignment);
}

// Its base is Component, not Widget: a button sits beside a widget, where targetOf looks for it.
GLOAM_REGISTER(Button) {
  type.base<Component>().field("interactable", &Button::interactable).field("onClick", &Button::onClick).method("Click", &Button::click);
}

GLOAM_REGISTER(Text3D) {
  type.base<Component>()
      .field("text", &Text3D::text)
      .field("font", &Text3D::font)
      .field("fontSize", &Text3D::fontSize)
      .field("characterSize", &Text3D::characterSize)
      .field("alignment", &Text3D::alignment)
      .field("color", &Text3D::color);
}

GLOAM_REGISTER(TouchButton) {
  type.base<Widget>()
      .field("texture", &TouchButton::texture)
      .field("pressedColor", &TouchButton::pressedColor)
      .field("onPress", &TouchButton::onPress)
      .field("onRelease", &TouchButton::onRelease);
}

GLOAM_REGISTER(TouchJoystick) {
  type.base<Widget>()
      .field("background", &TouchJoystick::background)
      .field("handle", &TouchJoystick::handle)
      .field("radius", &TouchJoystick::radius)
      .field("handleSize", &TouchJoystick::handleSize)
      .field("onMoveX", &TouchJoystick::onMoveX)
      .field("onMoveY", &TouchJoystick::onMoveY);
}

}  // namespace gloam
