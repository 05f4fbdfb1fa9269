#pragma once
// A safety volume below the floors: a player who fell through is put back at the height where
// the player stood when the level began (plus a little), keeping x and z.
#include "runtime/core/behaviour.h"

namespace gloam {

class GlitchCheck : public Behaviour {
 public:
  float _playrHeight = 2;

 protected:
  void onStart() override;
  void onTriggerEnter(Collider& other) override;
};

}  // namespace gloam
