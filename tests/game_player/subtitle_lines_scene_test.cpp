// Subtitle lines and the focus underline.
#include <gtest/gtest.h>

#include "game/player/Subtitle.h"
#include "game/player/Underline.h"
#include "runtime/content/registry.h"
#include "runtime/ui/canvas.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

// The alpha at which the 0.6 s fade-in (36 frames) stops: its last step is at t = 35 / 36.
constexpr float kHeldAlpha = 0.85f * 35.0f / 36.0f;

template <class T>
T* textBehaviour(TestWorld& w) {
  SceneObject* canvas = w->createObject("Canvas");
  canvas->addComponent<Canvas>();
  SceneObject* o = w->createObject("Line");
  o->setParent(canvas);
  o->addComponent<Text>()->color = {1, 0, 0, 1};
  return o->addComponent<T>();
}

TEST(SubtitleScene, ALineFadesInHoldsAboutThreeSecondsAndFadesOut) {
  TestWorld w;
  auto* sub = textBehaviour<Subtitle>(w);
  sub->NewSubtitle("The door is locked.");
  EXPECT_EQ(sub->tex->text, "The door is locked.");
  EXPECT_EQ(sub->tex->color, Color(1, 1, 1, 0));
  w.frames(18);
  EXPECT_NEAR(sub->tex->color.a, 0.425f, 1e-4f);
  w.frames(18);  // 0.6 s
  EXPECT_NEAR(sub->tex->color.a, kHeldAlpha, 1e-4f);
  w.frames(178);  // 3.57 s: still held
  EXPECT_NEAR(sub->tex->color.a, kHeldAlpha, 1e-4f);
  w.frames(20);  // the fade-out started at 3.6 s from the held alpha
  EXPECT_LT(sub->tex->color.a, kHeldAlpha * 0.7f);
  EXPECT_GT(sub->tex->color.a, 0.0f);
  w.frames(20);  // 4.23 s: set to 0 at 4.2 s
  EXPECT_EQ(sub->tex->color, Color(1, 1, 1, 0));
  w.frames(2);
  EXPECT_EQ(sub->runningSequences(), 0);
}

TEST(SubtitleScene, ANewLineReplacesTheOneInProgress) {
  struct Case {
    int framesBefore;  // into the old line: fading in, held
  };
  for (const Case c : {Case{10}, Case{100}}) {
    TestWorld w;
    auto* sub = textBehaviour<Subtitle>(w);
    sub->NewSubtitle("One");
    w.frames(c.framesBefore);
    sub->NewSubtitle("Two");
    EXPECT_EQ(sub->tex->text, "Two");
    EXPECT_EQ(sub->tex->color.a, 0.0f);
    w.frames(1);
    // Only the new fade-in runs: the old one would have gone on from its own alpha.
    EXPECT_NEAR(sub->tex->color.a, 0.85f / 36.0f, 1e-5f) << c.framesBefore;
    // 3.5 s into the new line: the old one would be fading out or gone by now, the new one is held.
    w.frames(209);
    EXPECT_NEAR(sub->tex->color.a, kHeldAlpha, 1e-4f) << c.framesBefore;
    EXPECT_EQ(sub->tex->text, "Two");
  }
}

TEST(SubtitleScene, ContentCallsTheLineByName) {
  TestWorld w;
  w.load({{"objects",
           {{{"name", "Canvas"},
             {"components", {{{"type", "Canvas"}}}},
             {"children", {{{"name", "Subtitles"}, {"components", {{{"type", "Text"}}, {{"type", "Subtitle"}}}}}}}}}}});
  EventArg line;
  line.kind = EventArg::Kind::String;
  line.s = "Who is there?";
  ASSERT_TRUE(invokeMethod(*w->find("Canvas/Subtitles"), "Subtitle", "NewSubtitle", line));
  EXPECT_EQ(w->find("Canvas/Subtitles")->getComponent<Text>()->text, "Who is there?");
}

TEST(SubtitleScene, TextOperationsAlone) {
  TestWorld w;
  auto* sub = textBehaviour<Subtitle>(w);
  sub->UpdateText("Hello");
  EXPECT_EQ(sub->tex->text, "Hello");
  EXPECT_EQ(sub->tex->color, Color(1, 0, 0, 1));
  sub->SetAlpha(0.5f);
  EXPECT_EQ(sub->tex->color, Color(1, 1, 1, 0.5f));
  sub->HideText();
  w.frames(18);
  EXPECT_NEAR(sub->tex->color.a, 0.25f, 1e-4f);
  sub->ShowText();  // runs beside the hide; the later started one writes last
  w.frames(1);
  EXPECT_NEAR(sub->tex->color.a, 0.25f + 0.6f / 36.0f, 1e-5f);
  w.frames(40);
  EXPECT_EQ(sub->runningSequences(), 0);
  EXPECT_NEAR(sub->tex->color.a, 0.25f + 0.6f * 35.0f / 36.0f, 1e-3f);
}

TEST(UnderlineScene, NamesTheObjectAndSwitchesTheTextWidget) {
  TestWorld w;
  auto* line = textBehaviour<Underline>(w);
  line->UpdateText("Open Door");
  EXPECT_EQ(line->tex->text, "Open Door");
  line->HideText();
  EXPECT_FALSE(line->tex->enabled());
  line->ShowText();
  EXPECT_TRUE(line->tex->enabled());
  EXPECT_EQ(line->tex->text, "Open Door");
}

}  // namespace
}  // namespace gloam::test
