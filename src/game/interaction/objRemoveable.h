#pragma once
// An object whose action lets it fall away out of the level and then switches it off.
#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"

namespace gloam {

class Collider;
class PhysicsBody;

class objRemoveable : public Behaviour {
 public:
  Ref<Collider> myCol;
  Ref<PhysicsBody> myRB;

  void Action();

  static constexpr float kHideAfter = 1.5f;

 protected:
  void onStart() override;

 private:
  Sequence FallAway();
};

}  // namespace gloam
