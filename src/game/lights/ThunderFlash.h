#pragma once
// Lightning behind the windows: the light stays dark and flashes for 0.4 s every `timeBetween`
// seconds. The first flash is due when the game time, counted from the application's start,
// reaches `timeBetween`; a level that starts later flashes at once.
#include "game/lights/LightBehavior.h"

namespace gloam {

class ThunderFlash : public LightBehavior {
 public:
  static constexpr double kFlashSeconds = 0.4;

  float timeBetween = 12;

  bool flashing() const { return flashing_; }

 protected:
  void onStart() override;
  void animate(double t) override;
  // The factor during a flash; `first` in its first frame.
  virtual float flashFactor(double t, bool first) = 0;
  virtual void flashEnded() {}

 private:
  double flashStart_ = 0;
  double flashEnd_ = 0;
  bool flashing_ = false;
};

}  // namespace gloam
