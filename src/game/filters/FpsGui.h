#pragma once
// A frame-rate display: every `updateInterval` seconds the text shows the average frame rate of
// that interval ("60.0 fps").
#include <string>

#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"
#include "runtime/ui/text.h"

namespace gloam {

class FpsGui : public Behaviour {
 public:
  Ref<gloam::Text> Text;
  float updateInterval = 0.5f;

  // "{0:N1} fps": one decimal place, thousands grouped with commas.
  static std::string format(float fps);

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  float accum = 0;
  int frames = 0;
  float timeleft = 0;
};

}  // namespace gloam
