#pragma once
// The clips of an interactable, played by name on a simple clip player: an idle clip from the
// start, one when the object acts and one when it is found locked.
#include <memory>

#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"

namespace gloam {

class AnimationClip;
class ClipPlayer;

class Interactable_Animation : public Behaviour {
 public:
  Ref<SceneObject> _AnimationObject;
  std::shared_ptr<AnimationClip> _AnimationIdle;
  std::shared_ptr<AnimationClip> _AnimationAction;
  std::shared_ptr<AnimationClip> _AnimationLocked;
  Ref<ClipPlayer> _Animation;

  void Action();
  void Locked();

 protected:
  void onCreate() override;

 private:
  void playOrStop(const std::shared_ptr<AnimationClip>& clip);
};

}  // namespace gloam
