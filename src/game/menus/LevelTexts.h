#pragma once
// The values of the settings panels: the graphics and difficulty labels, the arrows' stepping
// between 1 and 3 without wrapping, the reduce-flashing switch, and the panel's value texts.
#include <string>

#include "runtime/core/object.h"

namespace gloam {

class SceneObject;
class Settings;
class Text;

struct LevelTexts {
  Ref<Text> graphics;
  Ref<Text> difficulty;
  Ref<Text> reduceFlashing;

  // The texts at "Buttons/GraphicsPanel/GraphicsText", "Buttons/DifficultyPanel/DifficultyText" and
  // "Buttons/ReduceFlashingPanel/ReduceFlashingText"; the panels in the world hold the rows
  // directly (rows "").
  static LevelTexts in(const SceneObject& panel, const std::string& rows = "Buttons/");
  // "low", "mid", "high" and "easy", "medium", "hard"; any other value leaves a text as it was.
  // Reduce flashing reads "on" or "off".
  void write(const Settings& settings) const;
  // The arrows: one step of the settings' level, then both texts rewritten.
  void stepGraphics(Settings& settings, int step) const;
  void stepDifficulty(Settings& settings, int step) const;
  // The switch: turned over, its text rewritten and the settings stored at once, so that the
  // choice holds even if the game ends before the panel is left.
  void toggleReduceFlashing(Settings& settings) const;
};

}  // namespace gloam
