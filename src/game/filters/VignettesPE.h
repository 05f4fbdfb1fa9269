/*
 * Declares a filter with two float settings, Size and Blackness, for its shader.
 */
#pragma once
// Darkened corners.
#include "game/filters/PostEffect.h"

namespace gloam {

class VignettesPE : public PostEffect {
 public:
  float Size = 5.8f;
  float Blackness = 0.32f;

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
