#pragma once
// Switches a lamp on and off together with its glow, the light it gives the room and the room's
// reflections.
#include <memory>

#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"

namespace gloam {

class AudioClip;
class Light;
class MeshRenderer;
class ReflectionProbe;

class SwitchLight : public Behaviour {
 public:
  Ref<SceneObject> lamp;
  Ref<ReflectionProbe> roomReflectionProbe;
  std::shared_ptr<AudioClip> lightOn;
  std::shared_ptr<AudioClip> lightOff;
  float GI_Strength = 6;
  bool isOn = true;

  void SwitchThisLight();
  // The light's intensity for a glow strength.
  static float intensityFor(float strength);

 protected:
  void onStart() override;

 private:
  void SetGlow(float strength);
  Sequence RefreshReflections();

  Ref<Light> light_;
  Ref<MeshRenderer> renderer_;
};

}  // namespace gloam
