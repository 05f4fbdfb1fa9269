#pragma once
// The hinged door of the game: swings 90 degrees away from the player who opens it, with random
// open and close sounds and an optional handle clip first; a touch-opened door closes by itself once
// the player has walked away; the swing holds while the player stands in the doorway. Its lock, item
// and icon belong to the interactable on the same object.
#include <memory>

#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"

namespace gloam {

class AudioClip;
class AudioSource;
class Interactable;

class objDoor : public Behaviour {
 public:
  enum class rotOrient { Y_Axis_Up = 0, Z_Axis_Up = 1 };

  rotOrient rotationOrientation = rotOrient::Y_Axis_Up;
  float speed = 7;
  std::shared_ptr<AudioClip> doorOpenSound;
  std::shared_ptr<AudioClip> doorOpenSound2;
  std::shared_ptr<AudioClip> doorCloseSound;
  std::shared_ptr<AudioClip> doorCloseSound2;
  bool invertDoorOpen = false;
  bool _OnlyOneWay = false;
  float _CloseDoorDistance = 1.7f;

  // 0 closed, 1 open at doorOpenAngle, 2 open at doorOpenAngle2.
  int doorStatus = 0;
  float doorClosedAngle = 0;
  float doorOpenAngle = 0;
  float doorOpenAngle2 = 0;
  Quaternion doorClosed;
  Quaternion doorOpen;
  Quaternion doorOpen2;
  // The world axis the door's front faces: 1 +z, 2 -z, 3 -x, 4 +x.
  int direct = 1;
  bool onCollision = false;
  bool PlayerCollision = false;
  bool moving = false;
  Ref<AudioSource> audSource;
  Ref<SceneObject> _GoPlayer;
  Ref<Interactable> _interactable;
  SequenceHandle moveRoutine;
  SequenceHandle closeDoorAutoRoutine;

  void Action();
  void OpenDoorManual();
  void Action2();
  void LockDoor();
  void UnlockDoor();
  void PlayOpenAudio();
  void PlayCloseAudio();

 protected:
  void onStart() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;

 private:
  void swing(Quaternion target, int status, bool closeAuto);
  bool playerOnFrontSide() const;
  void playOneOf(const std::shared_ptr<AudioClip>& first, const std::shared_ptr<AudioClip>& second);
  Quaternion rotationAt(float angle) const;
  Sequence moveDoor(Quaternion target, float newSpeed, bool closeAuto);
  Sequence closeDoorAuto();
};

}  // namespace gloam
