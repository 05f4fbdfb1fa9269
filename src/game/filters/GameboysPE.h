#pragma once
// A handheld console's screen: big pixels in four shades of green.
#include "game/filters/PostEffect.h"

namespace gloam {

class GameboysPE : public PostEffect {
 public:
  float BlockSize = 3;
  gloam::Color Color1{0.03137f, 0.09803f, 0.12549f, 1};
  gloam::Color Color2{0.19607f, 0.41568f, 0.3098f, 1};
  gloam::Color Color3{0.53725f, 0.75294f, 0.43529f, 1};
  gloam::Color Color4{0.8745f, 0.9647f, 0.81568f, 1};

 protected:
  void setProperties(Material& m) const override;
};

}  // namespace gloam
