/*
 * Gathers the events on its own object at start and runs them all at most once, when Action finds
 * its conditions met. The sensors set the flags and call Action each time they come on, so a call
 * that comes too early changes nothing and a later one can still fire. DoIt sets activated before
 * anything runs, then leaves a sequence to switch the object off.
 */
#include "game/world/Eventer.h"

#include "game/core/StageProgress.h"
#include "game/world/Event_Animation.h"
#include "game/world/Event_Audio.h"
#include "game/world/Event_DestroyInteractable.h"
#include "game/world/Event_Door.h"
#include "game/world/Event_Fade.h"
#include "game/world/Event_JumpScare.h"
#include "game/world/Event_MoveObject.h"
#include "game/world/Event_ObjectSwitch.h"
#include "game/world/Event_SpawnAmmo.h"
#include "game/world/Event_Teleport.h"
#include "runtime/audio/audio_source.h"
#include "runtime/content/registry.h"
#include "runtime/core/log.h"
#include "runtime/core/world.h"

namespace gloam {

GLOAM_REGISTER(Eventer) {
  type.base<Behaviour>()
      .field("atStage", &Eventer::atStage)
      .field("goToNextStage", &Eventer::goToNextStage)
      .field("_Action", &Eventer::_Action)
      .method("Action", &Eventer::Action);
}

namespace {

template <class T>
std::vector<Ref<T>> eventsOn(const SceneObject& o) {
  std::vector<Ref<T>> out;
  for (T* t : o.getComponents<T>()) out.emplace_back(t);
  return out;
}

}  // namespace

void Eventer::onStart() {
  SceneObject* management = gloam::find("Management");
  myMan = management ? management->getComponent<StageProgress>() : nullptr;
  // Without a StageProgress the stage cannot be checked, so the whole object is removed.
  if (!myMan) {
    Log::write("Component Missing!");
    World::current().destroy(object());
    return;
  }
  const SceneObject& o = *object();
  audio_ = getComponent<AudioSource>();
  animations_ = eventsOn<Event_Animation>(o);
  audios_ = eventsOn<Event_Audio>(o);
  doors_ = eventsOn<Event_Door>(o);
  switches_ = eventsOn<Event_ObjectSwitch>(o);
  moves_ = eventsOn<Event_MoveObject>(o);
  ammo_ = eventsOn<Event_SpawnAmmo>(o);
  removals_ = eventsOn<Event_DestroyInteractable>(o);
  fades_ = eventsOn<Event_Fade>(o);
  scares_ = eventsOn<Event_JumpScare>(o);
  teleport_ = getComponent<Event_Teleport>();
}

void Eventer::Action() {
  // A sensor kind that is not in use counts as satisfied. With only _UseCollision set, _Collision
  // alone decides; with both set, the sensor that comes on last gets the event through.
  const bool collision = !_UseCollision || _Collision;
  const bool raycast = !_UseRaycast || _Raycast;
  if (!collision || !raycast || activated || !myMan) return;
  // At 0 the event fires in any stage and goToNextStage is ignored. With atStage 3 it fires only
  // in stage 3, and goToNextStage then moves the story to 4 before the events run.
  if (atStage > 0) {
    if (myMan->CurrentStage() != atStage) return;
    if (goToNextStage) myMan->GoToStage(atStage + 1);
  }
  DoIt();
}

template <class T>
void Eventer::actAll(const std::vector<Ref<T>>& events) {
  // The lists were filled at start, so an entry may have been destroyed since and is skipped.
  for (T* e : events)
    if (e) e->Action();
}

void Eventer::DoIt() {
  Log::write("Event called " + object()->name + " Activated");
  activated = true;
  invoke(_Action);
  actAll(animations_);
  actAll(audios_);
  actAll(doors_);
  actAll(switches_);
  actAll(moves_);
  actAll(ammo_);
  actAll(removals_);
  actAll(fades_);
  actAll(scares_);
  if (teleport_) teleport_->Action();
  startSequence(Destroy());
}

// Switching the object off ends the events' own sequences too, so a fade or a jump scare on the
// trigger runs only while the trigger waits for its sound or its teleport.
Sequence Eventer::Destroy() {
  while (audio_ && audio_->isPlaying()) co_await nextFrame();
  while (teleport_ && teleport_->_Active) co_await nextFrame();
  object()->setActive(false);
  co_await nextFrame();
}

}  // namespace gloam
