/*
 * Hooks up to three clips to a clip player, on _AnimationObject if one is set and otherwise on
 * this object, and starts the idle clip. onCreate must have run before Action or Locked, which do
 * nothing while _Animation is empty.
 */
#include "game/interaction/Interactable_Animation.h"

#include "runtime/animation/animation_clip.h"
#include "runtime/animation/clip_player.h"
#include "runtime/content/registry.h"

namespace gloam {

void Interactable_Animation::onCreate() {
  SceneObject* target = _AnimationObject ? _AnimationObject.get() : object();
  _Animation = target->getComponent<ClipPlayer>();
  if (!_Animation) {
    _Animation = target->addComponent<ClipPlayer>();
    _Animation->playAutomatically = false;
  }
  // play takes a name, so each clip is added under its own name first, and unset ones are skipped.
  for (const auto* clip : {&_AnimationIdle, &_AnimationAction, &_AnimationLocked})
    if (*clip) _Animation->addClip(*clip, (*clip)->name);
  if (_AnimationIdle) _Animation->play(_AnimationIdle->name);
}

void Interactable_Animation::Action() { playOrStop(_AnimationAction); }

void Interactable_Animation::Locked() { playOrStop(_AnimationLocked); }

void Interactable_Animation::playOrStop(const std::shared_ptr<AnimationClip>& clip) {
  if (!_Animation) return;
  // A missing clip still has an effect: stopping also ends the idle clip.
  if (clip)
    _Animation->play(clip->name);
  else
    _Animation->stop();
}

GLOAM_REGISTER(Interactable_Animation) {
  type.base<Behaviour>()
      .field("_AnimationObject", &Interactable_Animation::_AnimationObject)
      .field("_AnimationIdle", &Interactable_Animation::_AnimationIdle)
      .field("_AnimationAction", &Interactable_Animation::_AnimationAction)
      .field("_AnimationLocked", &Interactable_Animation::_AnimationLocked)
      .method("Action", &Interactable_Animation::Action)
      .method("Locked", &Interactable_Animation::Locked);
}

}  // namespace gloam
