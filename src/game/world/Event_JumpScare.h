#pragma once
// Shows a hidden picture (or any object) for a moment when its trigger fires. With reduce
// flashing on, the picture comes up darkened and eases in and out, so the screen goes dark with
// the face in it instead of flashing bright.
#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/math.h"
#include "runtime/ui/widget.h"

namespace gloam {

class Event_JumpScare : public Behaviour {
 public:
  Ref<SceneObject> _TargetObject;
  float _time = 1;
  float _delay = 0;

  void Action();

 protected:
  void onStart() override;

 private:
  Sequence Scare();
  Sequence Darkened();
  void tint(float brightness);

  std::vector<Ref<Widget>> widgets_;
  std::vector<Color> colors_;
};

}  // namespace gloam
