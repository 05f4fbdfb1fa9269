#pragma once
// A garage door worked with the E key while the level content says the player is in range: the
// key flips the animation controller's "openDoor" flag and the content's states move the door.
#include <memory>

#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"

namespace gloam {

class Animator;
class AudioClip;

class GarageDoor : public Behaviour {
 public:
  static constexpr const char* BOOL = "openDoor";

  std::shared_ptr<AudioClip> garageSound;
  bool playerInRange = false;
  Ref<Animator> anim;

 protected:
  void onStart() override;
  void onFrame() override;
};

}  // namespace gloam
