/*
 * Action starts a sequence that closes the player's eyes, moves the player while they are shut and
 * opens them again; a positive Timer adds the same blink back to the saved position. _Active is
 * set before the sequence starts and cleared near its end, so a second Action during the trip is
 * ignored and Eventer can wait for it.
 */
#include "game/world/Event_Teleport.h"

#include "game/player/Player.h"
#include "runtime/content/registry.h"
#include "runtime/core/world.h"

namespace gloam {

GLOAM_REGISTER(Event_Teleport) {
  type.base<Behaviour>()
      .field("_Target", &Event_Teleport::_Target)
      .field("_StaticY", &Event_Teleport::_StaticY)
      .field("Timer", &Event_Teleport::Timer)
      .method("Action", &Event_Teleport::Action);
}

namespace {
constexpr float kBlink = 0.1f;
}  // namespace

void Event_Teleport::onStart() {
  playerObject_ = findWithTag("Playr");
  if (playerObject_) player_ = playerObject_->getComponent<Player>();
}

void Event_Teleport::Action() {
  if (!player_ || !_Target || _Active) return;
  _Active = true;
  startSequence(Teleport());
}

Sequence Event_Teleport::Teleport() {
  Vector3 p = _Target->position();
  if (_StaticY) p.y = playerObject_->position().y;
  player_->CloseEyesFast();
  co_await seconds(kBlink);
  // Read after the blink's wait, so the return goes to where the player stood just before the
  // jump, not where the blink began.
  _OriginalPosition = playerObject_->position();
  playerObject_->setPosition(p);
  player_->OpenEyesFast();
  co_await seconds(kBlink);
  if (Timer > 0) {
    co_await seconds(Timer);
    player_->CloseEyesFast();
    co_await seconds(kBlink);
    playerObject_->setPosition(_OriginalPosition);
    player_->OpenEyesFast();
    co_await seconds(kBlink);
  }
  _Active = false;
  co_await nextFrame();
}

}  // namespace gloam
