/*
 * Prepares a clip player on the target at start, so that Action only has to play the clip by name.
 */
#include "game/world/Event_Animation.h"

#include "runtime/animation/animation_clip.h"
#include "runtime/animation/clip_player.h"
#include "runtime/content/registry.h"
#include "runtime/core/world.h"

namespace gloam {

GLOAM_REGISTER(Event_Animation) {
  type.base<Behaviour>()
      .field("_AnimationObject", &Event_Animation::_AnimationObject)
      .field("_Clip", &Event_Animation::_Clip)
      .method("Action", &Event_Animation::Action);
}

// A missing target is reported as a content error with the scene and object name, rather than
// leaving an Action that does nothing.
void Event_Animation::onCreate() {
  if (!_AnimationObject)
    throw ContentError(World::current().sceneName(), "Event_Animation on " + object()->name, "_AnimationObject is not set");
}

void Event_Animation::onStart() {
  if (!_AnimationObject) return;
  player_ = _AnimationObject->getComponent<ClipPlayer>();
  if (!player_) {
    ClipPlayer* added = _AnimationObject->addComponent<ClipPlayer>();
    // Keeps the added player from starting by itself; the clip waits for Action.
    added->playAutomatically = false;
    player_ = added;
  }
  // The clip is added under its own name, the key by which Action plays it.
  if (_Clip) player_->addClip(_Clip, _Clip->name);
}

void Event_Animation::Action() {
  if (_Clip && player_) player_->play(_Clip->name);
}

}  // namespace gloam
