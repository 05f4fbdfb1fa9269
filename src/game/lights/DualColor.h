#pragma once
// A light that fades from its own colour to `secondColor` and back, each way in `secondsBetween`
// seconds at 60 frames a second.
#include "game/lights/Lerping.h"

namespace gloam {

class DualColor : public Lerping {
 public:
  Color secondColor = Color::green();
  float secondsBetween = 1;

 protected:
  void onStart() override;
  void animate(double t) override;
  // False for the kind that always fades from its own colour and jumps back.
  bool backAndForth_ = true;
};

}  // namespace gloam
