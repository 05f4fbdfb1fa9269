#pragma once
// An object whose action makes it vanish with a sound and switches another object on.
#include <memory>

#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"

namespace gloam {

class AudioClip;
class AudioSource;
class Collider;
class Renderer;

class objEnabler : public Behaviour {
 public:
  std::shared_ptr<AudioClip> pickupSound;
  Ref<SceneObject> goToEnable;
  Ref<AudioSource> audSource;
  Ref<Renderer> myRen;
  Ref<Collider> myCol;

  void Action();

 protected:
  void onStart() override;

 private:
  Sequence DestroyAfterSound();
};

}  // namespace gloam
