#pragma once
// Scene-wide lighting: the ambient light and fog. One per scene; without one the ambient light
// is a dim grey and there is no fog.
#include "runtime/core/component.h"
#include "runtime/core/math.h"

namespace gloam {

enum class FogMode { Off, Linear, Exponential };

class Environment : public Component {
 public:
  Color ambientLight{0.2f, 0.2f, 0.2f, 1};
  float ambientIntensity = 1;
  FogMode fogMode = FogMode::Off;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogDensity = 0.01f;
  float fogStart = 0;
  float fogEnd = 300;

  // The enabled environment of the current scene, or null.
  static Environment* current();

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace gloam
