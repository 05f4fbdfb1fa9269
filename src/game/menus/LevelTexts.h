#pragma once
// The graphics and difficulty values of the settings panels: their labels, the arrows' stepping
// between 1 and 3 without wrapping, and the panel's two value texts.
#include <string>

#include "runtime/core/object.h"

namespace gloam {

class SceneObject;
class Settings;
class Text;

// One step of an arrow: -1 lowers while above 1, +1 raises while at most 2.
int stepLevel(int level, int step);

struct LevelTexts {
  Ref<Text> graphics;
  Ref<Text> difficulty;

  // The texts at "Buttons/GraphicsPanel/GraphicsText" and "Buttons/DifficultyPanel/DifficultyText";
  // the panels in the world hold the two rows directly (rows "").
  static LevelTexts in(const SceneObject& panel, const std::string& rows = "Buttons/");
  // "low", "mid", "high" and "easy", "medium", "hard"; any other value leaves a text as it was.
  void write(const Settings& settings) const;
  // The arrows: one step of the settings' level, then both texts rewritten.
  void stepGraphics(Settings& settings, int step) const;
  void stepDifficulty(Settings& settings, int step) const;
};

}  // namespace gloam
