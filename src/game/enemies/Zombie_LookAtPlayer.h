#pragma once
// The trigger volume around a figure: the figure's head follows the player while the player is
// inside it.
#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"

namespace gloam {

class ZombieAnimated_Head;

class Zombie_LookAtPlayer : public Behaviour {
 public:
  Ref<ZombieAnimated_Head> _ZombieHead;

 protected:
  void onStart() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;

 private:
  void follow(Collider& other, bool look);
};

}  // namespace gloam
