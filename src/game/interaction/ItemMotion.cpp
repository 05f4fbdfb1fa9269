/*
 * Sequences that spread a pose change or an alpha change over several frames, yielding with
 * nextFrame between steps. The caller's flag is held by reference across those waits, so it must
 * outlive the sequence.
 */
#include "game/interaction/ItemMotion.h"

#include <cmath>

#include "runtime/core/world.h"

namespace gloam {

namespace {
constexpr float kFadeDoneMargin = 0.01f;
}  // namespace

Sequence glideLocalPose(Ref<SceneObject> object, LocalPose target, bool withScale, float inTime, bool& busy) {
  SceneObject* o = object.get();
  if (!o) co_return;
  const Vector3 startPosition = o->localPosition();
  const Quaternion startRotation = Quaternion::euler(o->localEulerAngles());
  const Quaternion targetRotation = Quaternion::euler(target.euler);
  const Vector3 startScale = o->localScale();
  // The reference is resolved again on each pass because the object may be destroyed during a
  // wait. With inTime 0 the loop is skipped and the target is set at once.
  for (float elapsed = 0; elapsed < inTime && (o = object.get()); elapsed += Time::fixedDeltaTime()) {
    const float f = elapsed / inTime;
    o->setLocalPosition(Vector3::lerp(startPosition, target.position, f));
    o->setLocalRotation(Quaternion::lerp(startRotation, targetRotation, f));
    if (withScale) o->setLocalScale(Vector3::lerp(startScale, target.scale, f));
    co_await nextFrame();
  }
  if ((o = object.get())) {
    o->setLocalPosition(target.position);
    o->setLocalRotation(targetRotation);
    if (withScale) o->setLocalScale(target.scale);
  }
  busy = false;
}

Sequence fadeAlpha(float target, float duration, bool snapToTarget, bool& fading, std::function<float()> read,
                   std::function<void(float)> write) {
  fading = true;
  float alpha = read();
  for (float t = 0;;) {
    // Blends from the current alpha, not the starting one, so the fade runs ahead of linear: from
    // 0 to 1, t of 0.25 and then 0.5 gives 0.25 and then 0.625.
    alpha = mathf::lerp(alpha, target, t);
    write(alpha);
    if (std::fabs(alpha - target) <= kFadeDoneMargin) {
      if (snapToTarget) write(target);
      break;
    }
    co_await nextFrame();
    t += Time::deltaTime() / duration;
    if (t >= 1) break;
  }
  fading = false;
}

}  // namespace gloam
