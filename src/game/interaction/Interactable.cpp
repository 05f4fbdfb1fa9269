/*
 * Runs a level object's interaction from the first touch to its removal. Action checks the needed
 * item and stage, opens the lock or plays the locked reaction, and goes on to Interact once
 * nothing stands in the way; Interact then calls the companions, the content's event and the
 * receivers. onStart must come first, since it gathers what those steps use, and the behaviour
 * removes itself when no StageProgress is found. The fields locked, _used, dependOnItem and
 * dependOnStage carry the state from one call to the next.
 */
#include "game/interaction/Interactable.h"

#include <string_view>

#include "game/core/StageProgress.h"
#include "game/interaction/Interactable_Animation.h"
#include "game/interaction/Interactable_Audio.h"
#include "game/interaction/Interactable_UnlockRemove.h"
#include "game/interaction/InteractionIcon.h"
#include "game/interaction/ItemKeeper.h"
#include "game/interaction/ItemMotion.h"
#include "game/interaction/TypeLookup.h"
#include "runtime/audio/audio_source.h"
#include "runtime/content/registry.h"
#include "runtime/core/log.h"
#include "runtime/core/world.h"
#include "runtime/physics/collider.h"
#include "runtime/render/renderer.h"

namespace gloam {

namespace {

// Every event kind of the object is called, in this order of kinds.
constexpr std::string_view kEventKinds[] = {"Event_Animation", "Event_Audio",    "Event_Door",
                                            "Event_ObjectSwitch", "Event_MoveObject", "Event_Teleport",
                                            "Event_RegainHP", "Event_DestroyInteractable"};
// At most one of each object behaviour is called, in this order.
constexpr std::string_view kObjectBehaviours[] = {
    "objAmmo",          "objCameraMove", "objCrouch",    "objDoor",  "objDrawer",
    "objEnabler",       "objItemHands",  "objItemInventory", "objItemPlacement", "objRemoveable",
    "objSpriteBtn",     "objStage",      "objTeleporter", "objWatchable", "objWeapon"};

constexpr const char* kIconContainer = "InteractableIcons";
constexpr const char* kAvatarTag = "AvCollider";
constexpr float kFadeOutSeconds = 1;

template <class T>
std::vector<Ref<T>> refsOf(const SceneObject& o) {
  std::vector<Ref<T>> out;
  for (T* t : o.getComponents<T>()) out.emplace_back(t);
  return out;
}

// The inventory and the hand share the ItemKeeper base, so the kind tells them apart. The first
// match wins, and null means the player has no such keeper.
ItemKeeper* keeperAmong(const SceneObject* player, ItemKeeper::Kind kind) {
  if (!player) return nullptr;
  for (ItemKeeper* keeper : player->getComponentsInChildren<ItemKeeper>(true))
    if (keeper->keeperKind() == kind) return keeper;
  return nullptr;
}

}  // namespace

void Interactable::onStart() {
  object()->setTag(kTag);
  if (SceneObject* objects = findWithTag("Objects")) {
    SceneObject* icons = objects->findChild(kIconContainer);
    // The container is shared: the first interactable to start creates it under "Objects", and
    // later ones find it there by name.
    if (!icons) {
      icons = World::current().createObject(kIconContainer);
      icons->setParent(objects, false);
    }
    _IntIcons = icons;
    GenerateIcon(true);
  } else {
    Log::write("Objects Missing!");
  }
  // The fallback must come before the unlock text is built: an object called Gate with no _Name
  // set gives "Unlock Gate".
  if (_Name.empty()) _Name = object()->name;
  _UnlockText = "Unlock " + _Name;
  dependOnItem = !itemName.empty();
  dependOnStage = stageNumber > 0;
  // Needing an item or a stage implies a lock, even where content left locked off. A stage number
  // of 0 or less asks for no stage.
  if (dependOnItem || dependOnStage) locked = true;

  _Collider = getComponent<Collider>();
  // The collider may sit on the first child instead. Start goes on without one, because only
  // DestroyRoutine uses it here and tests it first.
  if (!_Collider && object()->childCount() > 0) _Collider = object()->child(0)->getComponent<Collider>();
  if (!_Collider) Log::write("Cant get collider on" + object()->name);

  for (Renderer* r : object()->getComponentsInChildren<Renderer>(true)) _renderers.emplace_back(r);
  SceneObject* management = findWithTag("Management");
  _management = management ? management->getComponent<StageProgress>() : nullptr;
  _audioSource = getComponent<AudioSource>();
  // fadeAndSoundOver watches this source to learn when the object's sounds have ended.
  if (!_audioSource) _audioSource = object()->addComponent<AudioSource>();
  _audios = refsOf<Interactable_Audio>(*object());
  _animations = refsOf<Interactable_Animation>(*object());
  _unlockRemoves = refsOf<Interactable_UnlockRemove>(*object());
  collectReceivers();

  SceneObject* player = findWithTag("Playr");
  _inventory = keeperAmong(player, ItemKeeper::Kind::Inventory);
  _hand = keeperAmong(player, ItemKeeper::Kind::Hand);

  if (!_management) {
    Log::write("Cant Find Management!");
    World::current().destroy(this);
  }
}

// Looks up the Action method of each listed type once, so that Interact can call it without
// knowing the classes. Types that are not registered or have no Action are passed over. The flag
// `every` separates the two lists: two Event_Audio components both become receivers, but of two
// objDoor components only the first does. The order of insertion is the order of the calls.
void Interactable::collectReceivers() {
  _receivers.clear();
  Registry& registry = Registry::instance();
  auto add = [&](std::string_view type, bool every) {
    const TypeInfo* info = registry.find(std::string(type));
    if (!info) return;
    const MethodInfo* action = info->method("Action");
    if (!action) return;
    for (const auto& c : object()->components()) {
      if (!info->isInstance(c.get())) continue;
      _receivers.push_back({c.get(), action});
      if (!every) return;
    }
  };
  for (std::string_view kind : kEventKinds) add(kind, true);
  for (std::string_view behaviour : kObjectBehaviours) add(behaviour, false);
}

// The needed item is used here, before the lock is looked at: the inventory's first, else the hand's.
bool Interactable::useNeededItem() {
  for (ItemKeeper* keeper : {_inventory.get(), _hand.get()}) {
    if (!keeper || !keeper->CheckForItemName(itemName)) continue;
    keeper->UseItem(itemName, _UseUpItem);
    // Stopping at the first match uses one item even when both keepers hold one of that name.
    return true;
  }
  return false;
}

bool Interactable::stageReached() const {
  // The stage must match exactly: with stageNumber 3 the test passes at stage 3 and fails at 2 and
  // at 4.
  return !dependOnStage || (_management && stageNumber == _management->CurrentStage());
}

void Interactable::Action() {
  // Both answers are kept in locals because useNeededItem has effects and must run once per call,
  // and because openLock may clear the flags they were worked out from.
  const bool itemHeld = !dependOnItem || useNeededItem();
  const bool stageHeld = stageReached();
  if (locked && !_used) {
    // A plain lock, with neither an item nor a stage behind it, gets the locked reaction each time
    // until something else clears locked.
    if ((dependOnItem || dependOnStage) && itemHeld && stageHeld)
      openLock();
    else
      playLockedReaction();
  }
  // The lock is read again here, so the call that opens it also performs the interaction.
  if (itemHeld && stageHeld && !locked && !_used) Interact();
}

void Interactable::openLock() {
  for (auto& a : _audios)
    if (a) a->Unlocked();
  // With the needs cleared, later actions go straight to Interact and use no further item.
  // Otherwise they stay set, and _used stops Action after one interaction.
  if (_PermanentUnlock) dependOnItem = dependOnStage = false;
  for (auto& r : _unlockRemoves)
    if (r) r->Action();
  locked = false;
}

void Interactable::playLockedReaction() {
  for (auto& a : _audios)
    if (a) a->Locked();
  for (auto& a : _animations)
    if (a) a->Locked();
}

void Interactable::Interact() {
  Log::write("Interactable:Action");
  // Set before anything is called, so a companion or receiver that calls Action again finds the
  // object already spent.
  if (!_PermanentUnlock) _used = true;
  for (auto& a : _animations)
    if (a) a->Action();
  for (auto& a : _audios)
    if (a) a->Action();
  invoke(actionEvent);
  // An earlier call may have destroyed a later receiver, so each reference is resolved just before
  // its own call.
  for (std::size_t i = 0; i < _receivers.size(); ++i)
    if (Component* c = _receivers[i].component.get()) _receivers[i].action->invoke(*c, {});
  if (_DestroyAfter) startSequence(DestroyRoutine());
}

void Interactable::GenerateIcon(bool _startup) {
  // The previous icon goes first, so an object never owns two.
  DestroyIcon();
  if (!_IconTemplate) return;
  Vector3 place = object()->transformPoint({0, 1, 0});
  // Only the icon made at start gets the content's offset. For an unrotated, unscaled object at
  // (2, 0, 5) with an offset of (0, 0.5, 0), it appears at (2, 1.5, 5), and one made later at (2,
  // 1, 5).
  if (_startup) place = place + _IconPosition;
  SceneObject* copy = instantiate(*_IconTemplate, place, Quaternion::identity(), _IntIcons.get());
  _Icon = copy->getComponent<InteractionIcon>();
  // The icon reads its owner in its own onStart, to find out whether this object is watchable.
  if (_Icon) _Icon->_Owner = this;
}

void Interactable::DestroyIcon() {
  if (InteractionIcon* icon = _Icon.get()) destroy(icon->object());
  _Icon = nullptr;
}

// Skips the fade and the wait for sounds that DestroyRoutine has.
void Interactable::Destroy() {
  DestroyIcon();
  destroy(object());
}

void Interactable::ReticleFocus() {
  if (_Icon) _Icon->Visible();
}

void Interactable::ReticleDeFocus() {
  if (_Icon) _Icon->Transparent();
}

void Interactable::onTriggerEnter(Collider& other) {
  // avCollision lets one entry through until an exit clears it, so a second tagged collider
  // arriving meanwhile does not repeat the action.
  if (other.object()->tag() != kAvatarTag || !interactOnCollision || avCollision) return;
  avCollision = true;
  Action();
}

void Interactable::onTriggerExit(Collider& other) {
  if (other.object()->tag() == kAvatarTag && avCollision) avCollision = false;
}

// The object stays until both its fade and the sounds of its companions have ended.
Sequence Interactable::DestroyRoutine() {
  if (_Collider) _Collider->setEnabled(false);
  DestroyIcon();
  // The fade has to begin before the wait: _isFading is false until then, and a silent object
  // would count as finished at once.
  startFadeOut();
  co_await until(this, &Interactable::fadeAndSoundOver);
  destroy(object());
}

// A missing audio source counts as silent.
bool Interactable::fadeAndSoundOver() const { return !_isFading && !(_audioSource && _audioSource->isPlaying()); }

// Every material takes the first renderer's colour with the new alpha.
void Interactable::startFadeOut() {
  // The colour is a member because the callbacks below still read and write it after this method
  // has returned. White serves when there is no first renderer.
  _fadeColour = Color::white();
  if (!_renderers.empty() && _renderers.front()) _fadeColour = _renderers.front()->materialColor();
  startSequence(fadeAlpha(
      0, kFadeOutSeconds, false, _isFading, [this] { return _fadeColour.a; },
      [this](float a) {
        _fadeColour.a = a;
        for (auto& r : _renderers)
          if (r) r->setMaterialColor(_fadeColour);
      }));
}

// Only the content fields are registered; what onStart works out is left out.
GLOAM_REGISTER(Interactable) {
  type.base<Behaviour>()
      .field("_IconPosition", &Interactable::_IconPosition)
      .field("interactOnCollision", &Interactable::interactOnCollision)
      .field("_Name", &Interactable::_Name)
      .field("locked", &Interactable::locked)
      .field("itemName", &Interactable::itemName)
      .field("_UseUpItem", &Interactable::_UseUpItem)
      .field("stageNumber", &Interactable::stageNumber)
      .field("_PermanentUnlock", &Interactable::_PermanentUnlock)
      .field("_DestroyAfter", &Interactable::_DestroyAfter)
      .field("_IconTemplate", &Interactable::_IconTemplate)
      .field("actionEvent", &Interactable::actionEvent)
      .method("Action", &Interactable::Action)
      .method("Interact", &Interactable::Interact)
      .method("GenerateIcon", &Interactable::GenerateIcon)
      .method("DestroyIcon", &Interactable::DestroyIcon)
      .method("Destroy", &Interactable::Destroy)
      .method("ReticleFocus", &Interactable::ReticleFocus)
      .method("ReticleDeFocus", &Interactable::ReticleDeFocus);
}

}  // namespace gloam
