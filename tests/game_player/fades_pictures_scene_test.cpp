// Screen fades of the player's view: damage overlays, eyelids, level sprites, text with panel.
#include <gtest/gtest.h>

#include "game/player/Eyes.h"
#include "game/player/FadeTextAndPanel.h"
#include "game/player/FadeTo.h"
#include "game/player/ImageFade.h"
#include "runtime/ui/canvas.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

// Steps a test world frame by frame through timed fades and compares the colours reached with
// hand-worked values. Frames are the clock, so a one-second fade spans 60 of them. ImageFade moves
// on from the alpha it last set, which gives a curve, while the other behaviours interpolate from
// a fixed start and pass half way at half time. Opening or closing the eyes and showing or hiding
// the text finish exactly on the target; the bare alpha fades stop one step before it.
constexpr float kFrame = 1.0f / 60.0f;

// A screen canvas with one picture of the given colour; the behaviour T sits beside the picture.
template <class T>
T* overlay(TestWorld& w, Color color) {
  SceneObject* canvas = w->createObject("FXCanvas");
  canvas->addComponent<Canvas>();
  SceneObject* o = w->createObject("Overlay");
  o->setParent(canvas);
  o->addComponent<Picture>()->color = color;
  // Added last, once the picture and its canvas are in place, because tests use the behaviour's
  // picture before any frame has run.
  return o->addComponent<T>();
}

float alphaOf(const Ref<Picture>& p) { return p->color.a; }

TEST(ImageFadeScene, FadeOutRightAfterFadeInIsTheOnlyFadeAndItsStartMovesEachFrame) {
  TestWorld w;
  auto* fade = overlay<ImageFade>(w, {1, 0, 0, 0.5f});
  fade->FadeIn();
  fade->FadeOut();
  // Each frame interpolates from the alpha it set the frame before, towards 0 at t = k / 60.
  float expected = 0.5f;
  // From 0.5 the alphas are 0.5 * 59/60 = 0.4917, then * 58/60 = 0.4753, then * 57/60 = 0.4515. A
  // fade-in still running beside this one would pull them upwards.
  for (int k = 1; k <= 3; ++k) {
    w.frames(1);
    expected *= 1 - k * kFrame;
    EXPECT_NEAR(alphaOf(fade->myImage), expected, 1e-6f) << "frame " << k;
  }
  // 63 frames in total take the one-second fade past its end. The last factor applied is above
  // zero, so the product is tiny but never exactly 0.
  w.frames(60);
  const float last = alphaOf(fade->myImage);
  EXPECT_GT(last, 0.0f) << "the fade ends short of its target";
  EXPECT_LT(last, 1e-6f);
  EXPECT_EQ(fade->runningSequences(), 0);
  // The colour stays red throughout; SetAlpha keeps it as well.
  fade->SetAlpha(0.3f);
  EXPECT_EQ(fade->myImage->color, Color(1, 0, 0, 0.3f));
}

TEST(ImageFadeScene, StartFadesLetTheFadeInReplaceTheFadeOut) {
  struct Case {
    bool fadeOut, fadeIn;
    bool rises;
  };
  for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, true}}) {
    TestWorld w;
    auto* fade = overlay<ImageFade>(w, {1, 1, 1, 0.5f});
    // Set after the component is added but before the first frame, in time for its start to read
    // them.
    fade->fadeOutOnStart = c.fadeOut;
    fade->fadeInOnStart = c.fadeIn;
    w.frames(30);
    EXPECT_EQ(alphaOf(fade->myImage) > 0.5f, c.rises) << c.fadeOut << c.fadeIn;
    // After 30 of 60 frames the fade is still under way; a count of one with both flags set shows
    // that the replaced fade-out is gone.
    EXPECT_EQ(fade->runningSequences(), 1);
  }
}

TEST(ImageFadeScene, SetAlphaDoesNotStopARunningFade) {
  TestWorld w;
  auto* fade = overlay<ImageFade>(w, {1, 1, 1, 0});
  fade->time = 0.5f;
  fade->FadeIn();
  w.frames(5);
  fade->SetAlpha(0.9f);
  EXPECT_FLOAT_EQ(alphaOf(fade->myImage), 0.9f);
  // A fade-in continuing from 0.9 would have risen above it, so a lower value proves that the
  // remembered alpha is used.
  w.frames(1);
  // The fade goes on from the alpha it remembered, not from the one just set.
  EXPECT_LT(alphaOf(fade->myImage), 0.9f);
  EXPECT_EQ(fade->runningSequences(), 1);
}

TEST(EyesScene, CloseAndOpenLandOnTheExactAlphaAfterTheirTime) {
  struct Case {
    void (Eyes::*call)();
    float from, to;
  };
  for (const Case c : {Case{&Eyes::CloseEyes, 0, 1}, Case{&Eyes::OpenEyes, 1, 0}}) {
    TestWorld w;
    auto* eyes = overlay<Eyes>(w, {0, 0, 0, c.from});
    (eyes->*c.call)();
    w.frames(30);
    // The fade interpolates from the colour it started with: half way at half the time.
    EXPECT_NEAR(alphaOf(eyes->myImage), 0.5f, 1e-4f);
    // Frame 58 is still inside the fade and frame 61 is past it, which brackets the moment the
    // exact alpha is written without depending on one particular frame.
    w.frames(28);
    EXPECT_NE(alphaOf(eyes->myImage), c.to);
    w.frames(3);
    EXPECT_EQ(alphaOf(eyes->myImage), c.to);
    EXPECT_EQ(eyes->myImage->color, Color(0, 0, 0, c.to));
    w.frames(2);
    EXPECT_EQ(eyes->runningSequences(), 0);
  }
}

TEST(EyesScene, FadeAlphaAloneEndsShortOfItsTarget) {
  TestWorld w;
  auto* eyes = overlay<Eyes>(w, {0, 0, 0, 0});
  eyes->FadeAlpha(1, 0.5f);
  w.frames(40);
  EXPECT_EQ(eyes->runningSequences(), 0);
  // The fade lasts 30 frames and its last write is at t = 29/30; nothing is written at t = 1.
  EXPECT_NEAR(alphaOf(eyes->myImage), 29.0f / 30.0f, 1e-4f);
  eyes->SetAlpha(0.25f);
  EXPECT_EQ(alphaOf(eyes->myImage), 0.25f);
}

TEST(FadeToScene, FadesKeepTheSpriteColourItHadAtStart) {
  TestWorld w;
  SceneObject* o = w->createObject("Glow");
  auto* sprite = o->addComponent<SpriteRenderer>();
  sprite->color = {0, 1, 0, 1};
  auto* fade = o->addComponent<FadeTo>();
  fade->time = 0.5f;
  // The sprite's colour is captured by this frame, so it must run before the sprite is turned
  // white below.
  w.frames(1);
  EXPECT_EQ(fade->origCol, Color(0, 1, 0, 1));
  sprite->color = {1, 1, 1, 1};
  fade->SetAlpha(0.2f);
  EXPECT_EQ(sprite->color, Color(0, 1, 0, 0.2f));
  fade->FadeToAlpha(1, 0.5f);
  w.frames(15);
  // Half way from 0.2 to 1 is 0.2 + 0.8 * 0.5 = 0.6.
  EXPECT_NEAR(sprite->color.a, 0.6f, 1e-4f);
  w.frames(20);
  EXPECT_NEAR(sprite->color.a, 0.2f + 0.8f * 29.0f / 30.0f, 1e-4f);
  EXPECT_EQ(fade->runningSequences(), 0);
  fade->minAlpha = 0.1f;
  fade->setMinAlpha();
  // 15 frames are half of the 0.5 s set in the time field, so the alpha is midway between 0.9733
  // and 0.1, about 0.5367.
  w.frames(15);
  EXPECT_EQ(sprite->color.withAlpha(0), Color(0, 1, 0, 0));
  EXPECT_NEAR(sprite->color.a, mathf::lerp(0.2f + 0.8f * 29.0f / 30.0f, 0.1f, 0.5f), 1e-4f);
}

// The panel is the first picture on the text's parent or below it.
FadeTextAndPanel* textWithPanel(TestWorld& w, Color textColor) {
  SceneObject* canvas = w->createObject("Canvas");
  canvas->addComponent<Canvas>();
  SceneObject* panel = w->createObject("Panel");
  panel->setParent(canvas);
  panel->addComponent<Picture>()->color = {0.2f, 0.2f, 0.2f, 1};
  SceneObject* label = w->createObject("Label");
  label->setParent(panel);
  label->addComponent<Text>()->color = textColor;
  // The label needs its text and its parent first: the panel is already expected to be found when
  // this returns.
  return label->addComponent<FadeTextAndPanel>();
}

TEST(FadeTextAndPanelScene, ThePanelTakesTheTextColour) {
  TestWorld w;
  auto* fade = textWithPanel(w, {1, 0, 0, 0});
  ASSERT_TRUE(fade->myImg);
  EXPECT_EQ(fade->myImg->object()->name, "Panel");
  fade->ShowtTxt(0.5f);
  w.frames(15);
  EXPECT_EQ(fade->myImg->color, fade->myTxt->color);
  EXPECT_NEAR(fade->myTxt->color.a, 0.5f, 1e-4f);
  EXPECT_EQ(fade->myImg->color.withAlpha(1), Color::red());
  // 32 frames in total, two more than the 0.5 s fade needs, leave room for the final exact write.
  w.frames(17);
  EXPECT_EQ(fade->myTxt->color.a, 1.0f);
  EXPECT_EQ(fade->myImg->color, Color::red());
  fade->HideTxt(0.25f);
  // 0.25 s is 15 frames, again with two to spare.
  w.frames(17);
  EXPECT_EQ(fade->myTxt->color, Color(1, 0, 0, 0));
  EXPECT_EQ(fade->myImg->color, Color(1, 0, 0, 0));
  fade->SetAlpha(0.4f);
  EXPECT_EQ(fade->myImg->color, Color(1, 0, 0, 0.4f));
}

TEST(FadeTextAndPanelScene, AMissingPanelLeavesTheTextFading) {
  TestWorld w;
  SceneObject* label = w->createObject("Label");
  label->addComponent<Text>()->color = {1, 1, 1, 0};
  auto* fade = label->addComponent<FadeTextAndPanel>();
  // With no parent there is no picture to find, and the fade must run without touching the empty
  // reference.
  EXPECT_FALSE(fade->myImg);
  fade->ShowtTxt(0.1f);
  w.frames(8);
  EXPECT_EQ(fade->myTxt->color.a, 1.0f);
}

}  // namespace
}  // namespace gloam::test
