#pragma once
// Starts its object's looping sound after a delay, so that identical sources placed around a level
// do not play in step.
#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"

namespace gloam {

class AudioSource;

class AudioLatencyStart : public Behaviour {
 public:
  float _waitSec = 3;
  bool _randomTime = true;

 protected:
  void onStart() override;

 private:
  Sequence DelayedStart();

  Ref<AudioSource> source_;
};

}  // namespace gloam
