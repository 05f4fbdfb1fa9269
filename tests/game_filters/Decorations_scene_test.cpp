// The frame-rate display, the rotators, the expanding circles and the filter showcase.
#include <gtest/gtest.h>

#include <cmath>

#include "game/filters/Circles.h"
#include "game/filters/FilterShowcase.h"
#include "game/filters/FpsGui.h"
#include "game/filters/SimpleRotater.h"
#include "game_filters/filter_rig.h"
#include "runtime/input/input_system.h"
#include "runtime/render/camera.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/ui/text.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

using nlohmann::json;

// Runs small decorative components in a bare world and compares what they show with values worked
// out from elapsed time. The frame-rate text, the rings and the rotators need only frames to pass,
// at 60 a second, while the showcase also needs a camera and reported key presses. Physics steps
// are 0.02 s long, so frame counts and step counts differ and each test uses the one its component
// follows.
TEST(FpsGui, ShowsSixtyAtASteadySixtyFramesEveryHalfSecond) {
  TestWorld w;
  w.load({{"objects", json::array({{{"name", "Fps"},
                                     {"components", json::array({{{"type", "Text"}},
                                                                 {{"type", "FpsGui"}, {"fields", {{"Text", "Fps"}}}}})}}})}});
  Text* text = w->find("Fps")->getComponent<Text>();
  int shown = 0;
  for (int frame = 1; frame <= 120; ++frame) {
    // Clearing the text before each frame makes a refresh visible even when it writes the same
    // string again.
    text->text.clear();
    w.frames(1);
    if (text->text.empty()) continue;
    ++shown;
    EXPECT_EQ(text->text, "60.0 fps") << "frame " << frame;
    // A remainder of 0 or 1 passes, so a refresh may come one frame late; one frame early leaves
    // 29 and fails.
    EXPECT_NEAR(frame % 30, 0, 1) << "every half second, frame " << frame;
  }
  EXPECT_EQ(shown, 4);
}

TEST(FpsGui, FormatsOneDecimalWithGroupedThousands) {
  struct Case {
    float fps;
    const char* text;
  };
  for (Case c : {Case{59.96f, "60.0 fps"}, Case{7.04f, "7.0 fps"}, Case{1234.5f, "1,234.5 fps"}, Case{999.94f, "999.9 fps"},
                 Case{1234567.0f, "1,234,567.0 fps"}}) {
    EXPECT_EQ(FpsGui::format(c.fps), c.text) << c.fps;
  }
}

// Latency is the delay before the first reset and timer the time between resets, with 0 meaning no
// repeat. The sprite starts at alpha 0.8 and the ring at scale 1, which the tests use as their
// reference values.
json circleScene(float latency, float timer) {
  return {{"objects", json::array({{{"name", "Ring"},
                                    {"scale", {1, 1, 1}},
                                    {"components", json::array({{{"type", "SpriteRenderer"}, {"fields", {{"color", {0.2, 0.4, 0.6, 0.8}}}}},
                                                                {{"type", "Circles"},
                                                                 {"fields", {{"_Range", 2}, {"Latency", latency}, {"Timer", timer}}}}})}}})}};
}

TEST(Circles, InvisibleUntilTheFirstResetThenGrowsAndFadesAndStartsAgain) {
  TestWorld w;
  w.load(circleScene(0.5f, 1));
  SceneObject* ring = w->find("Ring");
  auto* sprite = ring->getComponent<SpriteRenderer>();
  auto* circles = ring->getComponent<Circles>();
  // 25 frames are 0.42 s, short of the 0.5 s latency; the 6 that follow bring the time to 0.52 s,
  // just past it.
  w.frames(25);
  EXPECT_FALSE(circles->active());
  EXPECT_EQ(sprite->color.a, 0) << "invisible before the first reset";
  EXPECT_TRUE(ring->localScale() == Vector3(1, 1, 1));
  w.frames(6);
  ASSERT_TRUE(circles->active());
  w.frames(30);
  // Copied about half a second into the first cycle, to be compared after the second reset. By
  // then 91 frames, or 1.52 s, have passed and the ring has only just started again at 1.5 s, so
  // it must be smaller and more opaque than here.
  const float grown = ring->localScale().x, faded = sprite->color.a;
  EXPECT_GT(grown, 1.2f);
  EXPECT_LT(grown, 3);
  EXPECT_LT(faded, 0.8f);
  EXPECT_GT(faded, 0);
  EXPECT_FLOAT_EQ(sprite->color.r, 0.2f) << "red, green and blue stay";
  w.frames(30);  // past the second reset, 1 s after the first
  EXPECT_LT(ring->localScale().x, grown);
  EXPECT_GT(sprite->color.a, faded);
}

TEST(Circles, ARepeatOfZeroResetsOnce) {
  TestWorld w;
  w.load(circleScene(0, 0));
  w.frames(120);
  EXPECT_TRUE(w->find("Ring")->getComponent<Circles>()->active());
  // A repeated reset would keep returning the ring to its small start; a scale above 2.5 after 2 s
  // shows that it grew without interruption.
  EXPECT_GT(w->find("Ring")->localScale().x, 2.5f);
}

TEST(Rotators, TurnEveryPhysicsStep) {
  TestWorld w;
  w.load({{"objects",
           json::array({{{"name", "Spinner"}, {"components", json::array({{{"type", "SimpleRotater"}, {"fields", {{"YSpeed", 1.5}}}}})}},
                        {{"name", "Pivot"}, {"position", {0, 0, 0}}},
                        {{"name", "Orbiter"},
                         {"position", {2, 0, 0}},
                         {"components", json::array({{{"type", "SimpleRotaterAround"},
                                                      {"fields", {{"Around", {0, 1, 0}}, {"Angle", 3}, {"ToRotateAround", "Pivot"}}}}})}}})}});
  w.frames(60);
  // The step count is read from the clock because one second of frames may hold 49, 50 or 51
  // steps; rounding removes the floating-point error of the division. The expected angles then
  // follow the steps actually run, such as 1.5 * 50 = 75 degrees for the spinner.
  const float steps = std::round(static_cast<float>(w->clock().fixedTime / 0.02));
  ASSERT_NEAR(steps, 50, 1);
  EXPECT_NEAR(w->find("Spinner")->eulerAngles().y, 1.5f * steps, 0.01);
  const Vector3 p = w->find("Orbiter")->position();
  // About +y from +x, turning x toward -z in a left-handed frame.
  const float angle = 3 * steps * kDegToRad;
  // With 50 steps the angle is 150 degrees, which puts the orbiter near (-1.73, 0, -1), still 2
  // units from the pivot.
  EXPECT_NEAR(p.x, 2 * std::cos(angle), 1e-3);
  EXPECT_NEAR(p.z, -2 * std::sin(angle), 1e-3);
}

TEST(FilterShowcase, TheKeyStepsThroughEveryFilterAndBackToThePlainView) {
  TestWorld w;
  w.load({{"objects", json::array({{{"name", "Filters"},
                                    {"components", json::array({{{"type", "FilterShowcase"}},
                                                                {{"type", "NegativesPE"}, {"fields", {{"Shader", "shaders/Negatives.frag"}}}},
                                                                {{"type", "MosaicsPE"}, {"fields", {{"Shader", "shaders/Mosaics.frag"}}}}})}}})}});
  Camera* camera = addCamera(w.world());
  w.frames(1);
  auto* showcase = w->find("Filters")->getComponent<FilterShowcase>();
  ASSERT_NE(camera->object()->getComponent<ShowcaseFilter>(), nullptr);
  EXPECT_EQ(showcase->shownName(), "none");
  // The key is held for one frame and released for another, so that the next call is a new press
  // and not the same one still held. Each call therefore moves the showcase by exactly one entry,
  // in the order the filters stand on the object.
  auto press = [&] {
    w->system<InputSystem>()->reportKey(Key::F, true);
    w.frames(1);
    w->system<InputSystem>()->reportKey(Key::F, false);
    w.frames(1);
  };
  press();
  EXPECT_EQ(showcase->shownName(), "NegativesPE");
  EXPECT_TRUE(showcase->shown()->material()) << "the shown filter draws on the camera";
  press();
  EXPECT_EQ(showcase->shownName(), "MosaicsPE");
  press();
  EXPECT_EQ(showcase->shownName(), "none");
  EXPECT_TRUE(w.log.contains("Filter: MosaicsPE"));
}

// The previous test has no Interactions object and the key works there; here one under the player
// has InputMode 1, and the same key must leave no filter shown.
TEST(FilterShowcase, TheKeyDoesNothingOutsideDeveloperMode) {
  TestWorld w;
  const json interactions = {{"name", "Interactions"},
                             {"components", json::array({{{"type", "Interactions"}, {"fields", {{"InputMode", 1}}}}})}};
  w.load({{"objects", json::array({{{"name", "Player"}, {"tag", "Playr"}, {"children", json::array({interactions})}},
                                   {{"name", "Filters"},
                                    {"components", json::array({{{"type", "FilterShowcase"}},
                                                                {{"type", "NegativesPE"}, {"fields", {{"Shader", "shaders/Negatives.frag"}}}}})}}})}});
  addCamera(w.world());
  w.frames(1);
  w->system<InputSystem>()->reportKey(Key::F, true);
  w.frames(2);
  EXPECT_EQ(w->find("Filters")->getComponent<FilterShowcase>()->shown(), nullptr);
}

}  // namespace
}  // namespace gloam::test
