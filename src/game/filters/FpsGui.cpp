/*
 * Averages per-frame rates over an interval: onFrame sums them and counts frames until timeleft
 * runs out, then writes the mean and starts over.
 */
#include "game/filters/FpsGui.h"

#include <cctype>
#include <cstdio>

#include "runtime/content/registry.h"
#include "runtime/core/world.h"

namespace gloam {

std::string FpsGui::format(float fps) {
  char digits[48];
  std::snprintf(digits, sizeof digits, "%.1f", static_cast<double>(fps));
  std::string text = digits;
  const std::size_t point = text.find('.');
  // Walks left from the decimal point in steps of three, adding a comma only where another digit
  // precedes: "1234.5" becomes "1,234.5", "-123.4" stays.
  for (std::size_t at = point; at > 3 && std::isdigit(static_cast<unsigned char>(text[at - 4])); at -= 3) text.insert(at - 3, 1, ',');
  return text + " fps";
}

void FpsGui::onStart() { timeleft = updateInterval; }

void FpsGui::onFrame() {
  const float delta = Time::deltaTime();
  timeleft -= delta;
  // A 0.02 s frame at time scale 1 adds 50.
  accum += Time::timeScale() / delta;
  ++frames;
  if (timeleft > 0) return;
  if (Text) Text->text = format(accum / frames);
  timeleft = updateInterval;
  accum = 0;
  frames = 0;
}

GLOAM_REGISTER(FpsGui) {
  type.base<Behaviour>().field("Text", &FpsGui::Text).field("updateInterval", &FpsGui::updateInterval);
}

}  // namespace gloam
