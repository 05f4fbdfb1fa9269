/*
 * Brings a door to the wanted position and lock state, unlocking before the move and locking after
 * it.
 */
#include "game/world/Event_Door.h"

#include "game/world/objDoor.h"
#include "runtime/content/registry.h"

namespace gloam {

GLOAM_REGISTER(Event_Door) {
  type.base<Behaviour>()
      .field("_Door", &Event_Door::_Door)
      .field("_Open", &Event_Door::_Open)
      .field("_Lock", &Event_Door::_Lock)
      .method("Action", &Event_Door::Action);
}

void Event_Door::Action() {
  objDoor* door = _Door;
  if (!door) return;
  if (!_Lock) door->UnlockDoor();
  // Status 0 counts as shut. A door already in the wanted position is not moved; only its lock
  // changes.
  if (door->doorStatus != 0 && !_Open)
    door->Action2();
  else if (door->doorStatus == 0 && _Open)
    door->OpenDoorManual();
  if (_Lock) door->LockDoor();
}

}  // namespace gloam
