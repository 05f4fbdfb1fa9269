#pragma once
// Plays a sound once on its host's audio source when the host fires; on a trigger that source is
// the trigger's own, so the trigger stays on until the sound is over.
#include <memory>

#include "runtime/core/behaviour.h"

namespace gloam {

class AudioClip;
class AudioSource;

class Event_Audio : public Behaviour {
 public:
  float _Volume = 1;
  std::shared_ptr<AudioClip> _Clip;

  void Action();

 protected:
  void onStart() override;

 private:
  Ref<AudioSource> source_;
};

}  // namespace gloam
