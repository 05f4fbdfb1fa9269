#pragma once
// Fades an object (and everything below it) in or out through the alpha of its materials.
#include <vector>

#include "runtime/core/behaviour.h"

namespace gloam {

class Renderer;

class Event_Fade : public Behaviour {
 public:
  Ref<SceneObject> _TargetObject;
  bool FadeIn = false;
  float _time = 1;
  float _delay = 0;

  void Action();
  void SetAlpha(float aValue);

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  Sequence Fade(float target);
  std::vector<Ref<Renderer>> renderers_;
};

}  // namespace gloam
