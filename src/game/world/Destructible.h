#pragma once
// Breaks its object into the pieces of its fractured template when something hits it hard enough:
// the pieces fly off with the hit, freeze where they lie a few seconds later and vanish later still.
#include <memory>
#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/math.h"
#include "runtime/core/object.h"

namespace gloam {

class AudioClip;
class PhysicsBody;

class Destructible : public Behaviour {
 public:
  Ref<SceneObject> fracturedTemplate;
  std::vector<std::shared_ptr<AudioClip>> breakSound;
  float removeShards = 30;
  Vector3 dir;

  // A hit counts when the relative speed exceeds this.
  static constexpr float kBreakingSpeed = 5.5f;
  // Pieces lose their physics this long after the break.
  static constexpr float kPiecesSettle = 3;

 protected:
  void onStart() override;
  void onCollisionEnter(const Collision& collision) override;

 private:
  void Break();

  Ref<PhysicsBody> body_;
  bool broken_ = false;
};

}  // namespace gloam
