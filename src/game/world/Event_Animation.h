#pragma once
// Plays a clip on an object's simple clip player when its host fires.
#include <memory>

#include "runtime/core/behaviour.h"

namespace gloam {

class AnimationClip;
class ClipPlayer;

class Event_Animation : public Behaviour {
 public:
  Ref<SceneObject> _AnimationObject;
  std::shared_ptr<AnimationClip> _Clip;

  void Action();

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  Ref<ClipPlayer> player_;
};

}  // namespace gloam
