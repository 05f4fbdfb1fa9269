#pragma once
// Makes a level object something the player can act on: tags it for the focus ray, names it under
// the reticle, holds its lock (an item, a stage, or a plain lock), uses the needed item, drives its
// companions' sounds and animations and then hands the action to the object's events and object
// behaviours in a fixed order. It also owns the object's floating icon and can fade the object out.
#include <string>
#include <vector>

#include "runtime/content/field_types.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"

namespace gloam {

class AudioSource;
class Collider;
class Interactable_Animation;
class Interactable_Audio;
class Interactable_UnlockRemove;
class InteractionIcon;
class ItemKeeper;
class Renderer;
class StageProgress;
struct MethodInfo;

class Interactable : public Behaviour {
 public:
  static constexpr const char* kTag = "Interactable";

  // Content.
  Vector3 _IconPosition;
  bool interactOnCollision = false;
  std::string _Name;
  bool locked = false;
  std::string itemName;
  bool _UseUpItem = false;
  int stageNumber = 0;
  bool _PermanentUnlock = true;
  bool _DestroyAfter = false;
  Ref<SceneObject> _IconTemplate;
  EventList actionEvent;

  // Computed.
  std::string _UnlockText;
  bool dependOnItem = false;
  bool dependOnStage = false;
  bool _used = false;
  bool avCollision = false;
  bool _isFading = false;
  Ref<SceneObject> _IntIcons;
  Ref<InteractionIcon> _Icon;
  Ref<Collider> _Collider;
  std::vector<Ref<Renderer>> _renderers;
  Ref<AudioSource> _audioSource;
  Ref<StageProgress> _management;
  Ref<ItemKeeper> _inventory;
  Ref<ItemKeeper> _hand;
  std::vector<Ref<Interactable_Audio>> _audios;
  std::vector<Ref<Interactable_Animation>> _animations;
  std::vector<Ref<Interactable_UnlockRemove>> _unlockRemoves;

  void Action();
  void Interact();
  void GenerateIcon(bool _startup);
  void DestroyIcon();
  void Destroy();
  void ReticleFocus();
  void ReticleDeFocus();

  // The behaviours on this object that the action reaches, in the order it reaches them.
  struct Receiver {
    Ref<Component> component;
    const MethodInfo* action = nullptr;
  };
  const std::vector<Receiver>& receivers() const { return _receivers; }

 protected:
  void onStart() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;

 private:
  bool useNeededItem();
  bool stageReached() const;
  void openLock();
  void playLockedReaction();
  void collectReceivers();
  Sequence DestroyRoutine();
  void startFadeOut();
  bool fadeAndSoundOver() const;

  std::vector<Receiver> _receivers;
  Color _fadeColour;
};

}  // namespace gloam
