/*
 * Counts and times the requests for interstitials and activates the panel for those it lets
 * through. A sequence started with each showing ends in Close(), which can also be called earlier
 * by its registered name.
 */
#include "runtime/services/placeholder_advertising.h"

#include "runtime/content/registry.h"
#include "runtime/core/log.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/world.h"

namespace gloam {

void PlaceholderAdvertising::showInterstitial() {
  // Real time: the death menu asks while the game is all but frozen.
  const double now = Time::realtime();
  // With the defaults, two requests pass at any spacing; a third passes once 180 seconds separate
  // it from the last one counted, panel or not.
  if (shown_ >= freeInterstitials && now - lastShown_ < minimumInterval) {
    Log::write("Interstitial skipped");
    return;
  }
  ++shown_;
  lastShown_ = now;
  Log::write("Interstitial shown");
  if (!panel) return;
  panel->setActive(true);
  // Close() leaves its timer running, so an old timer could otherwise cut this new showing short.
  stopSequence(closing_);
  closing_ = startSequence(CloseLater());
}

Sequence PlaceholderAdvertising::CloseLater() {
  co_await realSeconds(showSeconds);
  Close();
}

void PlaceholderAdvertising::Close() {
  if (panel) panel->setActive(false);
}

bool PlaceholderAdvertising::showing() const { return panel && panel->activeSelf(); }

GLOAM_REGISTER(PlaceholderAdvertising) {
  type.base<Behaviour>()
      .field("panel", &PlaceholderAdvertising::panel)
      .field("freeInterstitials", &PlaceholderAdvertising::freeInterstitials)
      .field("minimumInterval", &PlaceholderAdvertising::minimumInterval)
      .field("showSeconds", &PlaceholderAdvertising::showSeconds)
      .method("Close", &PlaceholderAdvertising::Close);
}

}  // namespace gloam
