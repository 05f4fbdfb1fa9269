#pragma once
// Movement for the developer and the VR gamepad modes: two named axes or four buttons feed the
// movement controller, and a held run button switches it to running speed.
#include <string>

#include "runtime/core/behaviour.h"
#include "runtime/core/math.h"
#include "runtime/core/object.h"
#include "runtime/input/key.h"

namespace gloam {

class RBCharacterController;

class ControllerMovement : public Behaviour {
 public:
  bool useAxis = false;
  std::string xAxis = "Horizontal";
  bool xAxisInv = false;
  std::string yAxis = "Vertical";
  bool yAxisInv = false;
  Key btnUp = Key::W;
  Key btnDown = Key::S;
  Key btnLeft = Key::A;
  Key btnRight = Key::D;
  // The action button; Interactions keeps its own copy, so nothing here reads it.
  Key btnFire1 = Key::E;
  Key btnFire2 = Key::LeftShift;
  bool active = true;

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  Vector2 readInput() const;

  Ref<RBCharacterController> controller_;
};

}  // namespace gloam
