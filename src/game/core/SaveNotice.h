#pragma once
// The short notice that tells the player progress could not be saved (a read-only or full data
// folder, a file in the save's place). It shows over the screen for a few seconds and play goes on;
// each cause is told once per run of the store.
#include <functional>
#include <string>
#include <string_view>

#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"

namespace gloam {

class Text;

class SaveNotice : public Behaviour {
 public:
  // Seconds of real time on the screen, so a game paused by a menu still clears it.
  float showSeconds = 6;
  Ref<Text> _Text;

  // Puts a notice for this cause over the current scene.
  static void Show(const std::string& cause);
  // What the game's save store calls on a failed save: a notice for each cause not told yet.
  static std::function<void(std::string_view key, std::string_view fault)> reporter();

 protected:
  void onStart() override;

 private:
  Sequence ShowThenGo();
};

}  // namespace gloam
