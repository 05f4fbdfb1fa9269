/*
 * Moves its object in local space, either at once or by a sequence that interpolates between two
 * fixed points. The requests for the target and the original position both pass through
 * MoveToPosition with the same time.
 */
#include "game/world/MoveTo.h"

#include "game/player/FadeProgress.h"
#include "runtime/content/registry.h"

namespace gloam {

// Overwrites any _OriginalPosition set in the level content.
void MoveTo::onStart() { _OriginalPosition = object()->localPosition(); }

// Does not stop a running glide, whose next step overwrites this position.
void MoveTo::SetPosition(Vector3 _NextPosition) { object()->setLocalPosition(_NextPosition); }

void MoveTo::MoveToTargetPosition() { MoveToPosition(_TargetPosition, time); }

void MoveTo::MoveToOriginalPosition() { MoveToPosition(_OriginalPosition, time); }

void MoveTo::MoveToPosition(Vector3 _NextPosition, float aTime) { startSequence(Glide(_NextPosition, aTime)); }

// The glide stops short of the target: the last frame before the progress reaches 1 is where it rests.
Sequence MoveTo::Glide(Vector3 to, float aTime) {
  // Read once, because t measures progress over the whole way: from x 0 to 4, t 0.25 gives 1 and
  // 0.5 gives 2.
  const Vector3 from = object()->localPosition();
  for (FadeProgress glide(aTime); glide.running(); glide.advance()) {
    object()->setLocalPosition(Vector3::lerp(from, to, glide.t()));
    co_await nextFrame();
  }
}

GLOAM_REGISTER(MoveTo) {
  type.base<Behaviour>()
      .field("_TargetPosition", &MoveTo::_TargetPosition)
      .field("time", &MoveTo::time)
      .field("_OriginalPosition", &MoveTo::_OriginalPosition)
      .method("SetPosition", &MoveTo::SetPosition)
      .method("MoveToTargetPosition", &MoveTo::MoveToTargetPosition)
      .method("MoveToOriginalPosition", &MoveTo::MoveToOriginalPosition);
}

}  // namespace gloam
