#pragma once
// A level with one animated lamp (and, if asked, a settings object choosing reduce flashing),
// stepped frame by frame at 60 frames a second while the lamp's colour and place are recorded.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/core/math.h"
#include "support/test_world.h"

namespace gloam::test {

using nlohmann::json;

inline constexpr double kFrameSeconds = 1.0 / 60;

struct LampFrame {
  double t;  // game time of the frame
  Color color;
  Vector3 position;
};

struct LampOptions {
  std::string kind;
  json fields = json::object();
  Color color{1, 0.8f, 0.5f, 1};
  bool reduceFlashing = false;
  // Extra objects of the level (a travel target).
  json extra = json::array();
};

class LampRig {
 public:
  explicit LampRig(const LampOptions& options);
  // Runs frames and records each one.
  const std::vector<LampFrame>& run(int frames);
  const std::vector<LampFrame>& frames() const { return frames_; }
  // The lamp's brightness in a frame, as the luminance of its colour over that of its own colour.
  float brightness(const LampFrame& frame) const;
  template <class T>
  T* behaviour() {
    return w.world().find("Lamp")->getComponent<T>();
  }

  TestWorld w;
  Color own;

 private:
  std::vector<LampFrame> frames_;
};

// Times at which the brightness turns by more than half: falls after rising or rises after
// falling, measured from the extreme reached since the previous turn.
std::vector<double> bigTurns(const LampRig& rig);

}  // namespace gloam::test
