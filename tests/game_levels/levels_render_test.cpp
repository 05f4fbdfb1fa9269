// A screenshot of each level as a player sees it at its start, once the eyes have opened, drawn by
// real OpenGL under Xvfb at fixed frame times (the same picture on any machine): a lit place
// (the mean luminance in a readable range, a part of the view clearly lit, not one flat colour)
// with the reticle at the centre of the view. The hub is looked at at each of its visits.
#include <gtest/gtest.h>

#include <iostream>

#include "game/story/Management.h"
#include "render/gl_scene.h"
#include "runtime/render/render_texture.h"
#include "support/case_name.h"
#include "support/screenshot.h"
#include "support/story_scenes.h"

namespace gloam::test {
namespace {

// Luma of the stored values, 0..1, measured on frames a player reads and on frames that fail:
//                                            mean   brightest tenth
//   placeholder rooms, Workshop              0.16-0.23   0.18-0.31
//   a house of candles and moonlight         0.111       0.149
//   the foggy Arena                          0.105       0.161
//   a lantern path through a wood in fog     0.095       0.138
//   the dark corridor of the Lights level    0.065       0.086
//   the house's hall by one candle           0.069       0.087
//   a pier to a lighthouse under a night sky 0.043       0.093
//   a drowned crypt, a causeway over water   0.058       0.094
//   the garden in the light at the end       0.449       0.773
//   a room lit by an ambient of 0.03 and a
//     faint lamp, walls barely told apart    0.037       0.039   (fails)
//   the eyes half open                       0.036       0.048   (fails)
//   the eyes closed                          0.005       0.008   (fails)
//   washed out by an eight-fold lamp         0.954       1.0     (fails)
// A night scene may be dark on the whole; what makes it readable is a part of it that is lit.
constexpr double kDarkest = 0.03, kBrightest = 0.6, kLeastBrightestTenth = 0.07;
// The deviation: lit places 0.033-0.11; the closed eyes 0.002, the half-open ones 0.016. One flat
// colour with the reticle on it stays under 0.01.
constexpr double kLeastDeviation = 0.02;

struct View {
  std::string scene;
  // Above 0: the game manager's first stage, set before the first frame (a later visit of the hub).
  int stage = 0;
};

// Each level with a player's view at its own start, and the hub at each later visit: its lights
// change from visit to visit.
std::vector<View> levelStarts() {
  std::vector<View> views;
  for (const StoryScene& s : storyScenes())
    if (s.playerView) views.push_back({s.name});
  for (int stage : hubVisitStages())
    if (stage > 1) views.push_back({"Level_1", stage});
  return views;
}

// The screen after 1.5 s of play at 20 frames a second, in a 1280 x 720 window: the eyes open from
// 0.2 s to 1.2 s of game time. Software OpenGL takes a tenth of a second or more for a frame of a
// dressed level, and 60 frames a second give the same picture.
Screenshot viewAtStart(const View& view) {
  TempDir data;
  std::unique_ptr<World> w = openGlWorld(data);
  Screen::setResolution(1280, 720, false);
  w->loadSceneNow(view.scene);
  if (Management* management = w->findComponent<Management>(); management && view.stage > 0) management->Stage = view.stage;
  for (int i = 0; i < 30; ++i) w->frame(1.0f / 20);
  RenderTexture& screen = w->system<RenderSystem>()->screenImage();
  return {std::make_shared<Texture>(screen.width(), screen.height(), screen.readPixels())};
}

class LevelScreenshot : public ::testing::TestWithParam<View> {};

TEST_P(LevelScreenshot, ShowsALitPlaceWithTheReticleAtTheCentre) {
  const Screenshot image = viewAtStart(GetParam());
  const Screenshot::Spread lit = image.spread(&Screenshot::luminance);
  std::cout << GetParam().scene << " " << GetParam().stage << ": mean luminance " << lit.mean << ", deviation "
            << lit.deviation << ", brightest tenth " << lit.brightestTenth << "\n";
  EXPECT_GT(lit.mean, kDarkest) << "too dark to read";
  EXPECT_GT(lit.brightestTenth, kLeastBrightestTenth) << "no part of the view is lit";
  EXPECT_LT(lit.mean, kBrightest) << "washed out";
  EXPECT_GT(lit.deviation, kLeastDeviation) << "one flat colour";

  const int cx = image.width() / 2, cy = image.height() / 2;
  const float centre = image.ringMean(cx, cy, 0, 2.5f), around = image.ringMean(cx, cy, 12, 24);
  EXPECT_GT(centre, 2.2f) << "a near-white sight at the centre";
  EXPECT_GT(centre - around, 1.0f) << "the sight stands out: centre " << centre << ", around " << around;
}

INSTANTIATE_TEST_SUITE_P(Story, LevelScreenshot, ::testing::ValuesIn(levelStarts()),
                         [](const ::testing::TestParamInfo<View>& info) {
                           const View& v = info.param;
                           return caseName(v.scene + (v.stage > 0 ? " stage " + std::to_string(v.stage) : ""));
                         });

}  // namespace
}  // namespace gloam::test
