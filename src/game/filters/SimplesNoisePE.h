/*
 * Declares a filter whose one setting, Noise, is a whole number.
 */
#pragma once
// Film grain.
#include "game/filters/PostEffect.h"

namespace gloam {

class SimplesNoisePE : public PostEffect {
 public:
  int Noise = 50;

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
