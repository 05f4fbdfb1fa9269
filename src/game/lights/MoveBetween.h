#pragma once
// A light that travels from where it starts to `targetLocation` and back, each way in
// `secondsBetween` seconds at 60 frames a second.
#include "game/lights/Lerping.h"

namespace gloam {

class MoveBetween : public Lerping {
 public:
  Ref<SceneObject> targetLocation;
  float secondsBetween = 1;

 protected:
  void onStart() override;
  void animate(double t) override;
  // False for the kind that always travels from its start and jumps back.
  bool backAndForth_ = true;
};

}  // namespace gloam
