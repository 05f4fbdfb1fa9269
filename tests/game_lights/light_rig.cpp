/*
 * Loads a level with one lamp, steps it while recording the light's colour and place, and finds
 * the large brightness swings in that recording. The constructor only builds the level, so run()
 * has to come before bigTurns() has frames to read, and a second run() appends to the first.
 * Brightness is divided by the luminance of the lamp's own colour, which therefore must not be
 * black.
 */
#include "game_lights/light_rig.h"

#include "runtime/core/world.h"
#include "runtime/render/light.h"

namespace gloam::test {

namespace {
float luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
}  // namespace

LampRig::LampRig(const LampOptions& options) : own(options.color) {
  const Color& c = options.color;
  json lamp = {{"name", "Lamp"},
               {"position", {0, 2, 0}},
               {"components",
                {{{"type", "Light"}, {"fields", {{"color", {c.r, c.g, c.b, c.a}}}}},
                 {{"type", options.kind}, {"fields", options.fields}}}}};
  json objects = options.extra;
  objects.push_back(lamp);
  if (options.reduceFlashing)
    objects.push_back({{"name", "Settings"},
                       {"tag", "Settings"},
                       {"components", {{{"type", "Settings"}, {"fields", {{"reduceFlashing", true}}}}}}});
  w.load({{"objects", objects}});
}

const std::vector<LampFrame>& LampRig::run(int count) {
  SceneObject* lamp = w->find("Lamp");
  const Light* light = lamp->getComponent<Light>();
  for (int i = 0; i < count; ++i) {
    w.frames(1);
    frames_.push_back({w->clock().time, light->color, lamp->position()});
  }
  return frames_;
}

float LampRig::brightness(const LampFrame& frame) const { return luminance(frame.color) / luminance(own); }

std::vector<double> bigTurns(const LampRig& rig) {
  std::vector<double> turns;
  if (rig.frames().empty()) return turns;
  float extreme = 1;  // the lamp's own colour before its first frame
  bool rising = true;
  for (const LampFrame& f : rig.frames()) {
    const float b = rig.brightness(f);
    // The extreme follows the brightness in the current direction, and only a move back of over
    // half counts. With 1, 1.2, 0.9, 0.6 the extreme becomes 1.2, 0.9 is ignored, and 0.6 is a
    // turn that starts the search for a low. The 1e-4 keeps rounding from turning an exact half
    // into a turn.
    if (rising ? b >= extreme : b <= extreme) {
      extreme = b;
    } else if (std::abs(b - extreme) > 0.5f + 1e-4f) {
      turns.push_back(f.t);
      rising = !rising;
      extreme = b;
    }
  }
  return turns;
}

}  // namespace gloam::test
