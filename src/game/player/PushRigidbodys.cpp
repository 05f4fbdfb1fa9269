#include "game/player/PushRigidbodys.h"

#include "runtime/content/registry.h"
#include "runtime/physics/character_controller.h"
#include "runtime/physics/physics_body.h"

namespace gloam {

namespace {
// A move that hits while heading down more steeply than this is a step onto the object.
constexpr float kStepDown = -0.3f;
}  // namespace

void PushRigidbodys::onControllerHit(const ControllerHit& hit) {
  PhysicsBody* body = hit.collider ? hit.collider->attachedBody() : nullptr;
  if (!body || body->isKinematic) return;
  const Vector3 force = hit.moveDirection.y < kStepDown ? Vector3{0, -0.5f, 0} * 20 * weight
                                                        : hit.controller->velocity() * pushPower;
  body->addForceAtPosition(force, hit.point, ForceMode::Force);
}

GLOAM_REGISTER(PushRigidbodys) {
  type.base<Behaviour>().field("pushPower", &PushRigidbodys::pushPower).field("weight", &PushRigidbodys::weight);
}

}  // namespace gloam
