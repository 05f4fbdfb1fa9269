#pragma once
// A hint shown while the headset has no hand-held controller connected.
#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"

namespace gloam {

class OculusGamepadCheck : public Behaviour {
 public:
  Ref<SceneObject> _Text;
  bool _ShowText = false;

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  void setShown(bool shown);
};

}  // namespace gloam
