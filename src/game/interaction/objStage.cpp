#include "game/interaction/objStage.h"

#include "game/core/StageProgress.h"
#include "runtime/content/registry.h"
#include "runtime/core/log.h"
#include "runtime/core/world.h"

namespace gloam {

// The game manager is looked up by its object's name here, not by its tag.
void objStage::onStart() {
  if (SceneObject* management = find("Management")) myMan = management->getComponent<StageProgress>();
  if (myMan) return;
  Log::write("Cant Find Management!");
  destroy(this);
}

void objStage::Action() {
  if (!myMan) return;
  if (nextStage <= 0)
    myMan->GoToNextStage();
  else
    myMan->GoToStage(nextStage);
}

GLOAM_REGISTER(objStage) {
  type.base<Behaviour>().field("nextStage", &objStage::nextStage).method("Action", &objStage::Action);
}

}  // namespace gloam
