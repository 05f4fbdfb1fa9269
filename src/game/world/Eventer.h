#pragma once
// A scripted moment placed in a level: fires once when its sensors hold (the player walked into
// its volume, looks at its marker, or both), optionally moves the story on by a stage, runs its
// event list and every event on its object, waits for its sound and its teleport to end and then
// switches its own object off.
#include <vector>

#include "runtime/content/field_types.h"
#include "runtime/core/behaviour.h"

namespace gloam {

class AudioSource;
class Event_Animation;
class Event_Audio;
class Event_Door;
class Event_DestroyInteractable;
class Event_Fade;
class Event_JumpScare;
class Event_MoveObject;
class Event_ObjectSwitch;
class Event_SpawnAmmo;
class Event_Teleport;
class StageProgress;

class Eventer : public Behaviour {
 public:
  int atStage = 0;
  bool goToNextStage = false;
  EventList _Action;
  bool activated = false;
  bool _UseCollision = false;
  bool _Collision = false;
  bool _UseRaycast = false;
  bool _Raycast = false;
  Ref<StageProgress> myMan;

  void Action();

 protected:
  void onStart() override;

 private:
  void DoIt();
  Sequence Destroy();
  template <class T>
  static void actAll(const std::vector<Ref<T>>& events);

  Ref<AudioSource> audio_;
  std::vector<Ref<Event_Animation>> animations_;
  std::vector<Ref<Event_Audio>> audios_;
  std::vector<Ref<Event_Door>> doors_;
  std::vector<Ref<Event_ObjectSwitch>> switches_;
  std::vector<Ref<Event_MoveObject>> moves_;
  std::vector<Ref<Event_SpawnAmmo>> ammo_;
  std::vector<Ref<Event_DestroyInteractable>> removals_;
  std::vector<Ref<Event_Fade>> fades_;
  std::vector<Ref<Event_JumpScare>> scares_;
  Ref<Event_Teleport> teleport_;
};

}  // namespace gloam
