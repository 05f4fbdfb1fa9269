#include "game/core/StageGate.h"

#include "game/core/Management.h"
#include "runtime/content/registry.h"
#include "runtime/core/world.h"
#include "runtime/physics/collider.h"

namespace gloam {

void StageGate::onTriggerEnter(Collider& other) {
  if (passed_ || other.object()->root()->tag != "Playr") return;
  SceneObject* managementObject = findWithTag("Management");
  Management* management = managementObject ? managementObject->getComponent<Management>() : nullptr;
  if (!management || (atStage >= 0 && management->Stage != atStage)) return;
  // Once only: the player standing in the gate must not run the stage again.
  passed_ = true;
  if (goToStage > 0)
    management->GoToStage(goToStage);
  else
    management->GoToNextStage();
}

GLOAM_REGISTER(StageGate) {
  type.base<Behaviour>().field("atStage", &StageGate::atStage).field("goToStage", &StageGate::goToStage);
}

}  // namespace gloam
