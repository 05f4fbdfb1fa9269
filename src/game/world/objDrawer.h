#pragma once
// A drawer that slides out and back when the player acts on its interactable, with one of two
// sounds each way, and stops where it is when it bumps into the player. Sits on the drawer's
// frame; the frame's first child is the sliding drawer.
#include <memory>

#include "runtime/core/behaviour.h"
#include "runtime/core/math.h"
#include "runtime/core/object.h"

namespace gloam {

class AudioClip;
class AudioSource;
class Interactable;

class objDrawer : public Behaviour {
 public:
  bool _State = false;
  float _OpenDistance = 0.6f;
  float speed = 7;
  std::shared_ptr<AudioClip> doorOpenSound;
  std::shared_ptr<AudioClip> doorOpenSound2;
  std::shared_ptr<AudioClip> doorCloseSound;
  std::shared_ptr<AudioClip> doorCloseSound2;
  bool _Moving = false;
  Vector3 _OpenPosition;
  Vector3 _ClosedPosition;
  SequenceHandle _MoveRoutine;

  void Action();
  void LockDrawer();
  void UnlockDrawer();

  // A slide ends once the drawer is this close to where it goes.
  static constexpr float kRestDistance = 0.01f;

 protected:
  void onStart() override;
  void onCollisionEnter(const Collision& collision) override;
  void onTriggerEnter(Collider& other) override;

 private:
  Sequence MoveDrawer(Vector3 _NextPosition);
  void Slide(Vector3 to, const std::shared_ptr<AudioClip>& first, const std::shared_ptr<AudioClip>& second);
  void SetLocked(bool locked);
  void Bump(const SceneObject& other);

  Ref<SceneObject> drawer_;
  Ref<AudioSource> source_;
};

}  // namespace gloam
