#pragma once
// The sounds of an interactable: played once over each other on the object's audio source when it
// acts, when its lock opens and when it is found locked.
#include <memory>

#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"

namespace gloam {

class AudioClip;
class AudioSource;

class Interactable_Audio : public Behaviour {
 public:
  float _Volume = 1;
  std::shared_ptr<AudioClip> _ActionClip;
  std::shared_ptr<AudioClip> _UnlockClip;
  std::shared_ptr<AudioClip> _LockedClip;
  Ref<AudioSource> _audioSource;

  void Action();
  void Unlocked();
  void Locked();

 protected:
  void onStart() override;

 private:
  void playOnce(const std::shared_ptr<AudioClip>& clip);
};

}  // namespace gloam
