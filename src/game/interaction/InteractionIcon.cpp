/*
 * Shows an interactable's floating icon while the player is inside the trigger, and enlarges it
 * while the object is in focus. onStart finds the child "Icon" and stores its scale and colour,
 * which Transparent puts back after Visible has changed them. The trigger methods keep _Active and
 * the child's visibility in step.
 */
#include "game/interaction/InteractionIcon.h"

#include "game/interaction/Interactable.h"
#include "game/interaction/Interactions.h"
#include "game/interaction/TypeLookup.h"
#include "runtime/content/registry.h"
#include "runtime/core/log.h"
#include "runtime/core/world.h"
#include "runtime/physics/collider.h"
#include "runtime/render/sprite_renderer.h"

namespace gloam {

namespace {
constexpr const char* kPlayerTag = "Playr";
constexpr int kHeadGazeMode = 2;
}  // namespace

// Watchable objects are never recognised in the head-gaze mode, so their icon would promise an
// action that cannot happen.
bool InteractionIcon::hiddenInHeadGaze() const {
  const Interactable* owner = _Owner.get();
  if (!owner || !componentByTypeName(*owner->object(), "objWatchable")) return false;
  const SceneObject* player = findWithTag(kPlayerTag);
  const Interactions* interactions = player ? player->getComponentInChildren<Interactions>(true) : nullptr;
  // With no player or no Interactions found, the mode counts as another one and the icon stays.
  return interactions && interactions->InputMode == kHeadGazeMode;
}

void InteractionIcon::onStart() {
  if (hiddenInHeadGaze()) {
    object()->setActive(false);
    return;
  }
  _Icon = object()->findChild("Icon");
  if (!_Icon) {
    const SceneObject* parent = object()->parent();
    Log::write("Icon & Text missing on: " + (parent ? parent->name : std::string()) + "/" + object()->name);
    object()->setActive(false);
    return;
  }
  _OriginalIconScale = _Icon->localScale();
  _IconRenderer = _Icon->getComponent<SpriteRenderer>();
  if (_IconRenderer) _OriginalIconColor = _IconRenderer->color;
  // Content can set _Active, so an icon may begin shown before the player has entered.
  show(_Active);
}

void InteractionIcon::onTriggerEnter(Collider& other) {
  if (_Active || other.object()->tag() != kPlayerTag) return;
  _Active = true;
  show(true);
}

void InteractionIcon::onTriggerExit(Collider& other) {
  if (!_Active || other.object()->tag() != kPlayerTag) return;
  _Active = false;
  show(false);
}

void InteractionIcon::show(bool shown) {
  // Only the child is switched, so this object stays active and its trigger can still notice the
  // player.
  if (SceneObject* icon = _Icon.get()) icon->setActive(shown);
}

void InteractionIcon::Visible() {
  if (!_Icon) return;
  if (_IconRenderer) _IconRenderer->color = Color::white();
  // Scaling from the stored original keeps repeated focus from enlarging the icon further each
  // time.
  _Icon->setLocalScale(_OriginalIconScale * kFocusScale);
}

void InteractionIcon::Transparent() {
  if (!_Icon) return;
  if (_IconRenderer) _IconRenderer->color = _OriginalIconColor;
  _Icon->setLocalScale(_OriginalIconScale);
}

GLOAM_REGISTER(InteractionIcon) {
  type.base<Behaviour>()
      .field("_Active", &InteractionIcon::_Active)
      .method("Visible", &InteractionIcon::Visible)
      .method("Transparent", &InteractionIcon::Transparent);
}

}  // namespace gloam
