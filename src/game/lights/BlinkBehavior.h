#pragma once
// A lamp that every `frequency` seconds switches on and off (`OnOff`) or between its own colour
// and `secondColor` (`ColorChange`).
#include "game/lights/LightBehavior.h"

namespace gloam {

class BlinkBehavior : public LightBehavior {
 public:
  enum class typeList { OnOff = 0, ColorChange = 1 };

  typeList currentType = typeList::OnOff;
  int blinks = 2;  // kept for content; no blink count is read
  bool startBright = true;
  float frequency = 1;
  float minimumValue = 0;
  Color secondColor = Color::red();

 protected:
  void onStart() override;
  void animate(double t) override;

 private:
  void change();

  double nextChange_ = 0;
};

}  // namespace gloam
