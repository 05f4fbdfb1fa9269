// World-space canvases take the pointer through the main camera's ray and a gaze given as a ray:
// a button on a panel in the world clicks when pressed and released over it.
#include <gtest/gtest.h>

#include "runtime/content/registry.h"
#include "runtime/core/behaviour.h"
#include "runtime/input/input_system.h"
#include "runtime/render/camera.h"
#include "runtime/ui/button.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/picture.h"
#include "runtime/ui/ui_system.h"
#include "support/test_world.h"

namespace gloam {

// Counts clicks, and plays a gaze pointer along its own forward axis while asked to.
class WorldUiProbe : public Behaviour {
 public:
  int clicks = 0;
  bool gazing = false;
  bool gazeDown = false;
  void Click() { ++clicks; }

 protected:
  void onFrame() override {
    UiSystem* ui = UiSystem::of(object()->world());
    if (!gazing || !ui) return;
    ui::PointerContact gaze;
    gaze.id = 1000;
    gaze.hasRay = true;
    gaze.rayOrigin = object()->position();
    gaze.rayDirection = object()->forward();
    gaze.down = gazeDown;
    ui->addPointer(gaze);
  }
};

GLOAM_REGISTER(WorldUiProbe) { type.base<Behaviour>().method("Click", &WorldUiProbe::Click); }

namespace {

nlohmann::json worldPart(const char* type, nlohmann::json fields = nlohmann::json::object()) {
  return {{"type", type}, {"fields", std::move(fields)}};
}

// The camera at the origin looks along +z at a 2 x 1 panel 3 units ahead whose middle half is a
// button; a second panel with a button hangs behind the camera, facing it.
nlohmann::json twoPanels() {
  auto panel = [](const char* name, nlohmann::json position, float yaw) {
    return nlohmann::json{
        {"name", name},
        {"position", position},
        {"rotation", {0, yaw, 0}},
        {"components", {worldPart("Canvas", {{"mode", "WorldSpace"}, {"size", {2, 1}}})}},
        {"children",
         {{{"name", "Go"},
           {"components",
            {worldPart("Picture", {{"size", {1, 0.5}}}),
             worldPart("Button", {{"onClick", {{{"target", "Probe"}, {"type", "WorldUiProbe"}, {"method", "Click"}}}}})}}}}}};
  };
  return {{"objects",
           {{{"name", "Probe"}, {"components", {worldPart("WorldUiProbe")}}},
            {{"name", "Camera"}, {"tag", "MainCamera"}, {"components", {worldPart("Camera")}}},
            panel("Ahead", {0, 0, 3}, 0),
            panel("Behind", {0, 0, -3}, 180)}}};
}

class WorldCanvas : public ::testing::Test {
 protected:
  void SetUp() override {
    world.load(twoPanels());
    probe = world->find("Probe")->getComponent<WorldUiProbe>();
    world.frames(1);
  }
  // The mouse over a point of the world, pressed and then released.
  void clickAt(Vector3 point) {
    const Camera& camera = *Camera::main();
    const Vector3 viewport = camera.worldToViewportPoint(point);
    InputSystem& input = *world->system<InputSystem>();
    input.movePointerTo({viewport.x * camera.pixelWidth(), viewport.y * camera.pixelHeight()});
    input.reportKey(Key::Mouse0, true);
    world.frames(1);
    input.reportKey(Key::Mouse0, false);
    world.frames(1);
  }
  test::TestWorld world;
  WorldUiProbe* probe = nullptr;
};

TEST_F(WorldCanvas, ThePointerClicksAButtonInTheWorldThroughTheCamera) {
  struct Case {
    const char* what;
    Vector3 point;
    int clicks;
  } cases[] = {
      {"the button", {0.2f, -0.1f, 3}, 1},
      {"the panel beside the button", {0.75f, 0, 3}, 0},
      {"beside the panel", {1.5f, 0, 3}, 0},
  };
  for (const Case& c : cases) {
    probe->clicks = 0;
    clickAt(c.point);
    EXPECT_EQ(probe->clicks, c.clicks) << c.what;
  }
}

TEST_F(WorldCanvas, AGazeRayPressesAndReleasesOverTheButton) {
  SceneObject* eye = world->find("Probe");
  probe->gazing = true;
  probe->gazeDown = true;
  world.frames(1);
  probe->gazeDown = false;
  world.frames(1);
  EXPECT_EQ(probe->clicks, 1) << "the panel ahead";

  eye->setEulerAngles({0, 180, 0});
  probe->gazeDown = true;
  world.frames(1);
  eye->setEulerAngles({0, 0, 0});  // looked away before the release
  probe->gazeDown = false;
  world.frames(1);
  EXPECT_EQ(probe->clicks, 1) << "pressed behind, released ahead";

  eye->setEulerAngles({0, 90, 0});  // along the panels' planes: nothing is met
  probe->gazeDown = true;
  world.frames(1);
  probe->gazeDown = false;
  world.frames(1);
  EXPECT_EQ(probe->clicks, 1);
}

// A gaze ray reaches world panels only; the screen canvas under the same spot is left alone.
TEST_F(WorldCanvas, AGazeRayIgnoresScreenCanvases) {
  SceneObject* screen = world->createObject("Screen");
  screen->addComponent<Canvas>();
  SceneObject* cover = world->createObject("Cover");
  cover->setParent(screen);
  cover->addComponent<Picture>()->size = {4000, 4000};
  world.frames(1);
  probe->gazing = true;
  probe->gazeDown = true;
  world.frames(1);
  probe->gazeDown = false;
  world.frames(1);
  EXPECT_EQ(probe->clicks, 1);
}

}  // namespace
}  // namespace gloam
