#pragma once
// What the autoplay's scene tests share: a level played in the chosen control mode, frame by
// frame until the story reaches stage 2.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/autoplay/Autoplay.h"
#include "game/core/Settings.h"
#include "support/test_world.h"

namespace gloam::test {

// Loads the level; in the touchscreen mode as a game started from the main menu (the settings
// object there picks it), else alone, in developer mode.
inline void loadInMode(TestWorld& w, const nlohmann::json& level, bool touchscreen) {
  if (touchscreen) {
    auto settings = std::make_unique<SceneObject>("Settings");
    settings->setTag("Settings");
    settings->addComponent<Settings>();
    w->addTree(std::move(settings));
  }
  w.load(level);
}

// Plays until "Go To Stage 2", the end of the run or `seconds` of play; `each` looks on after
// every frame.
inline void playToStage2(TestWorld& w, Autoplay& autoplay, int seconds, const std::function<void()>& each = [] {}) {
  for (int frame = 0; frame < 60 * seconds && !w->app().quitRequested; ++frame) {
    autoplay.beforeFrame();
    w.frames(1);
    each();
    if (w.log.contains("Go To Stage 2")) return;
  }
}

// A case's test name: the control mode, then the case (of a case with `name` and `touchscreen`).
template <class Case>
std::string modeAndCase(const ::testing::TestParamInfo<Case>& info) {
  return std::string(info.param.touchscreen ? "Touchscreen" : "Developer") + info.param.name;
}

}  // namespace gloam::test
