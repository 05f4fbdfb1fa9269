#include "game/interaction/objItemPlacement.h"

#include <algorithm>

#include "game/interaction/Interactable.h"
#include "game/interaction/TypeLookup.h"
#include "runtime/content/registry.h"
#include "runtime/core/world.h"
#include "runtime/render/material.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/shader.h"

namespace gloam {

void objItemPlacement::onStart() {
  _interact = getComponent<Interactable>();
  if (!item) return;
  _objItem = componentByTypeName(*item, "objItemInventory");
  _renderer = item->getComponentInChildren<MeshRenderer>(true);
}

void objItemPlacement::Action() {
  if (!item) return;
  item->setParent(object(), true);
  item->layer = 0;
  // Removing the item's inventory behaviour at once ends the destroy sequence that its use has just
  // started, so the item stays in the level. This spot's interactable is still acting: it goes at
  // the end of the frame.
  if (_objItem) item->removeComponentNow(_objItem);
  if (_interact) destroy(_interact.get());
  if (_renderer) _renderer->material().setShader(Shader::find("Unlit/Texture"));
  _startPosition = item->localPosition();
  _endPosition = placePosition;
  _startRotation = item->localEulerAngles();
  _endRotation = placeRotation;
  timeTakenDuringLerp = (_endPosition - _startPosition).magnitude() / lerpSpeed;
  _timeStartedLerping = static_cast<float>(Time::time());
  _isLerping = true;
}

// The angles are interpolated one by one, without taking the shorter way round.
void objItemPlacement::onFixedStep() {
  if (!_isLerping || !item) return;
  const float elapsed = static_cast<float>(Time::time()) - _timeStartedLerping;
  const float fraction = timeTakenDuringLerp > 0 ? std::clamp(elapsed / timeTakenDuringLerp, 0.0f, 1.0f) : 1.0f;
  item->setLocalPosition(Vector3::lerp(_startPosition, _endPosition, fraction));
  item->setLocalEulerAngles(Vector3::lerp(_startRotation, _endRotation, fraction));
  if (fraction >= 1) _isLerping = false;
}

namespace {
std::string placementFault(const objItemPlacement& p) {
  return p.item ? std::string() : "objItemPlacement has no item to place";
}
}  // namespace

GLOAM_REGISTER(objItemPlacement) {
  type.base<Behaviour>()
      .field("item", &objItemPlacement::item)
      .field("placePosition", &objItemPlacement::placePosition)
      .field("placeRotation", &objItemPlacement::placeRotation)
      .field("lerpSpeed", &objItemPlacement::lerpSpeed)
      .method("Action", &objItemPlacement::Action)
      .check(&placementFault);
}

}  // namespace gloam
