// Headless interface: widget state, pointer and touch presses, touch controls.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "runtime/content/registry.h"
#include "runtime/core/behaviour.h"
#include "runtime/render/render_system.h"
#include "runtime/render/render_texture.h"
#include "runtime/ui/button.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/picture.h"
#include "runtime/ui/text.h"
#include "runtime/ui/text3d.h"
#include "runtime/ui/touch_button.h"
#include "runtime/ui/touch_joystick.h"
#include "runtime/ui/ui_system.h"
#include "runtime/input/input_system.h"
#include "support/test_world.h"

namespace gloam {

// Stands at the receiving end of the widgets' configured calls and records them, so that a test
// can compare how often and with what value each one arrived.
class UiProbe : public Behaviour {
 public:
  int clicks = 0;
  std::vector<float> xs, ys;
  int presses = 0, releases = 0;
  void Click() { ++clicks; }
  void MoveX(float v) { xs.push_back(v); }
  void MoveY(float v) { ys.push_back(v); }
  void Press() { ++presses; }
  void Release() { ++releases; }
};

// The scene's calls find these methods by name, so the strings here must match the ones given to
// call() and axisCall().
GLOAM_REGISTER(UiProbe) {
  type.base<Behaviour>()
      .method("Click", &UiProbe::Click)
      .method("MoveX", &UiProbe::MoveX)
      .method("MoveY", &UiProbe::MoveY)
      .method("Press", &UiProbe::Press)
      .method("Release", &UiProbe::Release);
}

namespace {

// The target is the name of the scene object that carries the UiProbe; scene() has to create it as
// "Probe".
nlohmann::json call(const char* method) { return {{"target", "Probe"}, {"type", "UiProbe"}, {"method", method}}; }
// The joystick replaces the configured argument with the live axis value.
nlohmann::json axisCall(const char* method) {
  nlohmann::json c = call(method);
  c["arg"] = 0.0;
  return c;
}
nlohmann::json component(const char* type, nlohmann::json fields = nlohmann::json::object()) {
  return {{"type", type}, {"fields", std::move(fields)}};
}
nlohmann::json object(const char* name, nlohmann::json components) {
  return {{"name", name}, {"components", std::move(components)}};
}

// A 1280 x 720 screen canvas: a button in the middle, a joystick at the lower left, a run button
// at the lower right, and a cover that hides the right part of the button.
nlohmann::json scene() {
  // Positions are offsets of a widget's centre from its anchor. The button, centred at (640, 360),
  // spans x 540 to 740 and y 310 to 410. The cover's centre lies 75 further right, so it hides x
  // 690 to 740. The run button's centre is at (1280 - 100, 100) = (1180, 100). The tests'
  // coordinates depend on these numbers.
  nlohmann::json canvas = object("Canvas", {component("Canvas")});
  canvas["children"] = {
      object("Go", {component("Picture", {{"size", {200, 100}}, {"color", {1, 1, 1, 0.5}}}),
                    component("Button", {{"onClick", {call("Click")}}})}),
      object("Cover", {component("Picture", {{"position", {75, 0}}, {"size", {50, 100}}})}),
      object("Stick", {component("TouchJoystick", {{"anchor", {0, 0}},
                                                   {"position", {150, 150}},
                                                   {"size", {200, 200}},
                                                   {"onMoveX", {axisCall("MoveX")}},
                                                   {"onMoveY", {axisCall("MoveY")}}})}),
      object("Run", {component("TouchButton", {{"anchor", {1, 0}},
                                               {"position", {-100, 100}},
                                               {"onPress", {call("Press")}},
                                               {"onRelease", {call("Release")}}})}),
  };
  return {{"objects", {object("Probe", {component("UiProbe")}), canvas}}};
}

// Each test gets its own fixture, and with it a newly loaded scene and a probe whose counts start
// at zero.
class Widgets : public ::testing::Test {
 protected:
  void SetUp() override {
    world.load(scene());
    probe = world->find("Probe")->getComponent<UiProbe>();
  }
  // One frame with the given contacts (or none), reported through the input system as the mouse
  // (id 0) and fingers (other ids), the way the program's devices reach the widgets.
  void touch(std::initializer_list<ui::PointerContact> contacts) {
    // The list is the whole state of the frame: a finger left out, or given with down false, is
    // lifted, and the mouse button counts as up unless contact 0 says otherwise. A lifted finger's
    // position isn't passed on, so a test that releases elsewhere must first move the finger there
    // while it is down.
    InputSystem& input = *world->system<InputSystem>();
    bool mouse = false;
    std::set<int> held;
    for (const auto& c : contacts) {
      if (c.id == 0) {
        input.movePointerTo(c.position);
        mouse = c.down;
      } else if (c.down) {
        held.insert(c.id);
        if (fingers.count(c.id))
          input.moveTouch(c.id, c.position);
        else
          input.beginTouch(c.id, c.position);
      }
    }
    input.reportKey(Key::Mouse0, mouse);
    // Compares with the previous frame's fingers, so this has to run before the set is replaced
    // below.
    for (int id : fingers)
      if (!held.count(id)) input.endTouch(id, false);
    fingers = held;
    world.frames(1);
  }
  // The finger ids that were down at the end of the last touch(); they decide whether a contact
  // begins, moves or ends.
  std::set<int> fingers;
  test::TestWorld world;
  UiProbe* probe = nullptr;
};

TEST_F(Widgets, HeadlessRendererKeepsEveryPictureState) {
  world.frames(1);
  auto* go = world->find("Canvas/Go")->getComponent<Picture>();
  EXPECT_FLOAT_EQ(go->color.a, 0.5f);
  EXPECT_TRUE(go->isActiveAndEnabled());
  UiRect r = go->rect();
  // The centre less half the size: 640 - 100 = 540 and 360 - 50 = 310.
  EXPECT_EQ(r.min, Vector2(540, 310));
  EXPECT_EQ(r.size, Vector2(200, 100));
  RenderSystem* renderer = world->system<RenderSystem>();
  EXPECT_FALSE(renderer->drawsPixels());
  EXPECT_TRUE(renderer->screenImage().readPixels().empty());
  // Only the parent is switched off and no frame runs before the check, so the child must reflect
  // its parent's state at once.
  world->find("Canvas")->setActive(false);
  EXPECT_FALSE(go->isActiveAndEnabled());
}

TEST_F(Widgets, ButtonClicksWhenPressedAndReleasedOverIt) {
  struct Case {
    const char* what;
    Vector2 down, up;
    int clicks;
  } cases[] = {
      {"inside", {600, 360}, {610, 365}, 1},
      {"released outside", {600, 360}, {100, 700}, 0},
      {"pressed outside", {100, 700}, {600, 360}, 0},
      {"under the cover", {700, 360}, {700, 360}, 0},
  };
  for (const Case& c : cases) {
    // The rows share one world, so the count starts afresh for each.
    probe->clicks = 0;
    touch({{1, c.down, true}});
    // Moves the finger to the release point while still down, because the lift that follows
    // carries no position.
    touch({{1, c.up, true}});
    touch({{1, c.up, false}});
    touch({});
    EXPECT_EQ(probe->clicks, c.clicks) << c.what;
  }
}

TEST_F(Widgets, ButtonThatIsNotInteractableIgnoresClicks) {
  auto* button = world->find("Canvas/Go")->getComponent<Button>();
  button->interactable = false;
  touch({{0, {600, 360}, true}});
  touch({{0, {600, 360}, false}});
  // Calling click() directly must be refused just like the mouse press above; once the button is
  // interactable, the same call arrives without a frame being run.
  button->click();
  EXPECT_EQ(probe->clicks, 0);
  button->interactable = true;
  button->click();
  EXPECT_EQ(probe->clicks, 1);
}

TEST_F(Widgets, JoystickReportsItsValueEveryHeldFrameAndZeroOnRelease) {
  auto* stick = world->find("Canvas/Stick")->getComponent<TouchJoystick>();
  std::vector<Vector2> seen;
  stick->addListener([&](Vector2 v) { seen.push_back(v); });
  // The centre is at (150, 150), the radius 100.
  touch({{3, {200, 150}, true}});
  touch({{3, {150, 400}, true}});
  // The finger stays where it was, yet the stick must report again: the value is sent for each
  // held frame, not only on a change.
  touch({{3, {150, 400}, true}});
  EXPECT_TRUE(stick->held());
  touch({});
  // Three held frames and the release. This must be an ASSERT, since the lines below index into
  // the list.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], Vector2(0.5f, 0));
  // The finger is 250 above the centre, 2.5 times the radius, and the value is cut to 1.
  EXPECT_EQ(seen[1], Vector2(0, 1)) << "clamped to the rim";
  EXPECT_EQ(seen[3], Vector2(0, 0));
  EXPECT_FALSE(stick->held());
  // The calls configured in the scene must carry the same values as the listener, in place of
  // their argument of 0.0.
  ASSERT_EQ(probe->xs.size(), 4u);
  EXPECT_FLOAT_EQ(probe->xs[0], 0.5f);
  EXPECT_FLOAT_EQ(probe->ys[1], 1);
  EXPECT_FLOAT_EQ(probe->ys[3], 0);
}

TEST_F(Widgets, TouchButtonReportsPressAndReleaseWhileTheStickIsHeld) {
  touch({{1, {150, 150}, true}, {2, {1180, 100}, true}});
  EXPECT_EQ(probe->presses, 1);
  // The same contacts a second time: holding the button must not count as another press.
  touch({{1, {150, 150}, true}, {2, {1180, 100}, true}});
  EXPECT_EQ(probe->presses, 1);
  EXPECT_TRUE(world->find("Canvas/Run")->getComponent<TouchButton>()->pressed());
  // Leaving out finger 2 lifts it, while finger 1 goes on holding the stick.
  touch({{1, {150, 150}, true}});
  EXPECT_EQ(probe->releases, 1);
  EXPECT_TRUE(world->find("Canvas/Stick")->getComponent<TouchJoystick>()->held());
}

TEST_F(Widgets, HidingATouchControlReleasesIt) {
  touch({{2, {1180, 100}, true}});
  world->find("Canvas/Run")->setActive(false);
  // The release must come from the hiding itself, with the finger still down and no frame run.
  // Lifting the finger afterwards must not report a second one.
  EXPECT_EQ(probe->releases, 1);
  touch({});
  EXPECT_EQ(probe->releases, 1);
}

TEST_F(Widgets, TextLaysOutGlyphsForTheRenderer) {
  auto* canvas = world->find("Canvas");
  SceneObject* label = world->createObject("Label");
  label->setParent(canvas);
  auto* text = label->addComponent<Text>();
  text->text = "Unlock Door";
  text->fontSize = 20;
  text->color = Color(1, 0, 0, 0.25f);
  RenderSystem* renderer = world->system<RenderSystem>();
  world->system<UiSystem>()->render();
  int glyphs = 0;
  // The canvas also holds pictures, so only quads with coverage are counted as glyphs. "Unlock
  // Door" has 11 characters, and the space yields no quad.
  for (const UiQuad& q : renderer->screenQuads)
    if (q.coverage) {
      ++glyphs;
      EXPECT_FLOAT_EQ(q.color.a, 0.25f);
    }
  EXPECT_EQ(glyphs, 10) << "one quad per visible character";
}

// The widgets of a canvas are gathered again after the hierarchy changes: a picture added over
// the button takes its clicks from the next frame, one removed gives them back, the button taken
// off the canvas and put back goes and comes with it, and a widget moved under another is placed
// in that one's rectangle.
TEST_F(Widgets, WidgetsAddedMovedAndRemovedAreSeenTheNextFrame) {
  SceneObject* canvas = world->find("Canvas");
  SceneObject* go = world->find("Canvas/Go");
  // Returns the clicks that one press and release at a point adds, so the probe's running total
  // needs no reset between steps.
  auto clicksAt = [&](Vector2 at) {
    const int before = probe->clicks;
    touch({{1, at, true}});
    touch({{1, at, false}});
    touch({});
    return probe->clicks - before;
  };
  SceneObject* patch = world->createObject("Patch");
  Picture* patchPicture = nullptr;
  struct Step {
    const char* what;
    std::function<void()> change;
    int leftClicks, coveredClicks;  // at the button's left part and under the cover
  };
  // Each step builds on the ones before, so their order matters. The patch is centred at x 640 -
  // 75 = 565 and covers 540 to 590, which includes the left test point at 575. From the third step
  // on the cover's picture is gone, so the point at 700 clicks whenever the button is on the
  // canvas.
  const Step steps[] = {
      {"as loaded", [] {}, 1, 0},
      {"a patch added over the left part", [&] {
         patch->setParent(canvas, false);
         patchPicture = patch->addComponent<Picture>();
         patchPicture->position = {-75, 0};
         patchPicture->size = {50, 100};
       }, 0, 0},
      {"the cover's picture removed", [&] {
         destroy(world->find("Canvas/Cover")->getComponent<Picture>());
         world.frames(1);
       }, 0, 1},
      {"the patch taken off the canvas", [&] { patch->setParent(nullptr, false); }, 1, 1},
      {"the button taken off the canvas", [&] { go->setParent(nullptr, false); }, 0, 0},
      {"the button put back", [&] { go->setParent(canvas, false); }, 1, 1},
  };
  for (const Step& step : steps) {
    step.change();
    EXPECT_EQ(clicksAt({575, 360}), step.leftClicks) << step.what;
    EXPECT_EQ(clicksAt({700, 360}), step.coveredClicks) << step.what;
  }
  // Centred at (10, 10) with a size of 20, the patch has its lower left corner exactly on that of
  // its parent's rectangle: (0, 0) under the canvas, (540, 310) under the button.
  patchPicture->anchor = {0, 0};
  patchPicture->position = {10, 10};
  patchPicture->size = {20, 20};
  patch->setParent(canvas, false);
  EXPECT_EQ(patchPicture->rect().min, Vector2(0, 0));
  patch->setParent(go, false);
  EXPECT_EQ(patchPicture->rect().min, Vector2(540, 310)) << "placed in the button's rectangle";
}

// A 3D text's quads follow its text, colour and object from one frame to the next.
TEST_F(Widgets, TextInTheWorldFollowsItsTextColourAndPose) {
  SceneObject* sign = world->createObject("Sign");
  auto* text = sign->addComponent<Text3D>();
  text->text = "Exit";
  RenderSystem& renderer = *world->system<RenderSystem>();
  UiSystem& ui = *world->system<UiSystem>();
  struct Drawn {
    std::size_t glyphs = 0;
    Vector3 firstCorner;
    float alpha = 0;
  };
  auto draw = [&] {
    // Emptied first, so that the count covers this render alone.
    renderer.worldQuads.clear();
    ui.render();
    Drawn d;
    for (const UiQuad& q : renderer.worldQuads)
      if (q.coverage) {
        // Corner and alpha are taken from the first glyph only; the later ones just add to the
        // count.
        if (d.glyphs++ == 0) d.firstCorner = q.corners[0], d.alpha = q.color.a;
      }
    return d;
  };
  const Drawn first = draw();
  EXPECT_EQ(first.glyphs, 4u);
  EXPECT_EQ(draw().firstCorner, first.firstCorner) << "drawn again the same";
  text->text = "Way out";
  EXPECT_EQ(draw().glyphs, 6u);
  sign->setPosition({0, 2, 0});
  // The baseline was drawn with "Exit" and the text is now "Way out", so this relies on the first
  // glyph's corner having the same height in both.
  EXPECT_NEAR(draw().firstCorner.y - first.firstCorner.y, 2, 1e-4f) << "moved with its object";
  text->color.a = 0.5f;
  EXPECT_FLOAT_EQ(draw().alpha, 0.5f);
}

}  // namespace
}  // namespace gloam
