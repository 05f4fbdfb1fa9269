/*
 * Turns the numeric levels and the flashing switch of the settings into label texts and moves a
 * level within 1 to 3. The texts are looked up once by path; a change goes into the settings first
 * and is then written out to the panel. Steps stay in memory until the caller saves.
 */
#include "game/menus/LevelTexts.h"

#include <array>

#include "game/core/Settings.h"
#include "runtime/core/scene_object.h"
#include "runtime/ui/text.h"

namespace gloam {

namespace {

constexpr std::array<const char*, 3> kGraphicsLabels = {"low", "mid", "high"};
constexpr std::array<const char*, 3> kDifficultyLabels = {"easy", "medium", "hard"};

// Levels count from 1 and indices from 0, so level 3 reads labels[2]. The range test comes before
// the cast, which would turn level 0 into a huge index.
void writeLabel(Text* text, const std::array<const char*, 3>& labels, int level) {
  if (text && level >= 1 && level <= 3) text->text = labels[static_cast<std::size_t>(level - 1)];
}

Text* textAt(const SceneObject& panel, const std::string& path) {
  const SceneObject* o = panel.findChild(path);
  return o ? o->getComponent<Text>() : nullptr;
}

// One step of an arrow: -1 lowers while above 1, +1 raises while at most 2.
int stepLevel(int level, int step) {
  // Only the sign of the step counts.
  if (step < 0 && level > 1) return level - 1;
  if (step > 0 && level <= 2) return level + 1;
  return level;
}

}  // namespace

LevelTexts LevelTexts::in(const SceneObject& panel, const std::string& rows) {
  return {textAt(panel, rows + "GraphicsPanel/GraphicsText"), textAt(panel, rows + "DifficultyPanel/DifficultyText"),
          textAt(panel, rows + "ReduceFlashingPanel/ReduceFlashingText")};
}

void LevelTexts::write(const Settings& settings) const {
  writeLabel(graphics, kGraphicsLabels, settings.graphics);
  writeLabel(difficulty, kDifficultyLabels, settings.difficulty);
  if (reduceFlashing) reduceFlashing->text = settings.reduceFlashing ? "on" : "off";
}

void LevelTexts::stepGraphics(Settings& settings, int step) const {
  settings.graphics = stepLevel(settings.graphics, step);
  write(settings);
}

void LevelTexts::stepDifficulty(Settings& settings, int step) const {
  settings.difficulty = stepLevel(settings.difficulty, step);
  write(settings);
}

void LevelTexts::toggleReduceFlashing(Settings& settings) const {
  settings.reduceFlashing = !settings.reduceFlashing;
  write(settings);
  settings.SaveSettings();
}

}  // namespace gloam
