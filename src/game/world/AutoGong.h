#pragma once
// A gong that strikes a number of times at a fixed interval for as long as its object is active.
#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"

namespace gloam {

class AudioSource;

class AutoGong : public Behaviour {
 public:
  int _Timer = 60;
  int _GongAmount = 1;

 protected:
  void onStart() override;

 private:
  Sequence Striking();

  Ref<AudioSource> source_;
};

}  // namespace gloam
