#pragma once
// A seventies television: rounded corners, scan lines, shifted colours and snow.
#include <memory>

#include "game/filters/PostEffect.h"

namespace gloam {

class TV70sPE : public PostEffect {
 public:
  float Corner = 50;
  float Scan = 10;
  float ShiftAmount = 0.025f;
  std::shared_ptr<Texture> Noise;

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
