#pragma once
// A candle: a slow, shallow waver of brightness.
#include "game/lights/LightBehavior.h"

namespace gloam {

class Candle : public LightBehavior {
 protected:
  void animate(double t) override;
};

}  // namespace gloam
