#pragma once
// An object whose action moves the story on: to the next stage, or to a given one.
#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"

namespace gloam {

class StageProgress;

class objStage : public Behaviour {
 public:
  int nextStage = 0;
  Ref<StageProgress> myMan;

  void Action();

 protected:
  void onStart() override;
};

}  // namespace gloam
