/*
 * Turns trigger enter and exit events into switching the head component's LookAtPlayer flag on and
 * off.
 */
#include "game/enemies/Zombie_LookAtPlayer.h"

#include "game/enemies/ZombieAnimated_Head.h"
#include "runtime/content/registry.h"
#include "runtime/physics/collider.h"

namespace gloam {

void Zombie_LookAtPlayer::onStart() {
  // A head already set through the registered field is kept.
  if (!_ZombieHead) _ZombieHead = object()->getComponentInChildren<ZombieAnimated_Head>();
}

void Zombie_LookAtPlayer::onTriggerEnter(Collider& other) { follow(other, true); }

void Zombie_LookAtPlayer::onTriggerExit(Collider& other) { follow(other, false); }

void Zombie_LookAtPlayer::follow(Collider& other, bool look) {
  // Other objects crossing the volume leave the flag alone, so one walking out does not end the
  // look.
  if (_ZombieHead && other.object()->tag() == "Playr") _ZombieHead->LookAtPlayer = look;
}

GLOAM_REGISTER(Zombie_LookAtPlayer) { type.base<Behaviour>().field("_ZombieHead", &Zombie_LookAtPlayer::_ZombieHead); }

}  // namespace gloam
