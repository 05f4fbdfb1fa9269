#pragma once
// Glides its object between the local position it started at and a target position, on request
// of the level's event lists.
#include "runtime/core/behaviour.h"
#include "runtime/core/math.h"

namespace gloam {

class MoveTo : public Behaviour {
 public:
  Vector3 _TargetPosition;
  float time = 1;
  Vector3 _OriginalPosition;

  void SetPosition(Vector3 _NextPosition);
  void MoveToTargetPosition();
  void MoveToOriginalPosition();
  // Glides from where the object is now; a glide started during another runs beside it.
  void MoveToPosition(Vector3 _NextPosition, float aTime);

 protected:
  void onStart() override;

 private:
  Sequence Glide(Vector3 to, float aTime);
};

}  // namespace gloam
