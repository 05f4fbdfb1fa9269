// The menus in the world under real OpenGL, in the stereo view of a 720p window: the VR pause menu
// stands readable in both eyes, and in the headset main menu the controller's line lights the
// button it points at in both eyes.
#include <gtest/gtest.h>

#include <functional>

#include "game/core/Settings.h"
#include "game/menus/VRPauseMenu.h"
#include "render/gl_scene.h"
#include "runtime/input/input_system.h"
#include "runtime/render/render_texture.h"

namespace gloam::test {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
// The centres of the two eyes' halves of the window.
constexpr int kEyeCentres[] = {kWidth / 4, kWidth * 3 / 4};

struct Rgb {
  float r, g, b;
};

class VRMenusRender : public testing::Test {
 protected:
  void SetUp() override {
    world_ = openGlWorld(data_);
    renderer_ = world_->system<RenderSystem>();
    ASSERT_TRUE(renderer_->drawsPixels());
    Screen::setResolution(kWidth, kHeight, false);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world_->frame(1.0f / 60);
  }
  // Whether a pixel within the box (window pixels from the bottom left, around a point) passes.
  bool anyIn(int cx, int cy, int halfWidth, int halfHeight, const std::function<bool(Rgb)>& test) {
    const std::vector<std::uint8_t> pixels = renderer_->screenImage().readPixels();
    for (int y = cy - halfHeight; y <= cy + halfHeight; ++y)
      for (int x = cx - halfWidth; x <= cx + halfWidth; ++x) {
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * kWidth + x) * 4];
        if (test({p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f})) return true;
      }
    return false;
  }
  void keepShot(const char* what) {
    renderer_->saveScreenshot(std::filesystem::path(GLOAM_BINARY_DIR) / (std::string(what) + ".png"));
  }

  TempDir data_;
  std::unique_ptr<World> world_;
  RenderSystem* renderer_ = nullptr;
};

bool inkLike(Rgb c) { return c.r > 0.8f && c.g > 0.75f && c.b > 0.65f; }
bool litLike(Rgb c) { return c.r > 0.7f && c.g > 0.45f && c.g < 0.75f && c.b < 0.4f; }
bool lineLike(Rgb c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.6f; }

TEST_F(VRMenusRender, ThePauseMenuIsReadableInBothEyesOfPhoneVR) {
  auto settingsObject = std::make_unique<SceneObject>("Settings");
  settingsObject->setTag("Settings");
  settingsObject->addComponent<Settings>()->useVR = true;
  world_->addTree(std::move(settingsObject));
  world_->loadSceneNow("Level_1");
  frames(90);
  world_->findComponent<VRPauseMenu>()->LoadPauseMenu();
  frames(2);
  keepShot("vr_pause");
  for (int eye : kEyeCentres) {
    SCOPED_TRACE(eye);
    EXPECT_TRUE(anyIn(eye, 490, 80, 25, inkLike)) << "the title";
    EXPECT_TRUE(anyIn(eye, 265, 60, 12, [](Rgb c) { return c.r > 0.35f && c.g < 0.2f; })) << "the red exit button";
  }
}

TEST_F(VRMenusRender, TheHeadsetMenuLightsTheButtonUnderTheControllersLineInBothEyes) {
  world_->system<InputSystem>()->setScriptedHead(Quaternion::euler(0, 0, 0));
  world_->loadSceneNow("Oculus_MainMenu");
  frames(80);
  keepShot("headset_menu");
  for (int eye : kEyeCentres) {
    SCOPED_TRACE(eye);
    EXPECT_TRUE(anyIn(eye + 5, 367, 60, 8, litLike)) << "Play lit";
    EXPECT_FALSE(anyIn(eye + 5, 322, 60, 8, litLike)) << "Settings not lit";
    // The line runs from the controller, low right of the view, up to the lit button.
    EXPECT_TRUE(anyIn(eye + 120, 200, 60, 4, lineLike)) << "the pointer line";
  }
}

}  // namespace
}  // namespace gloam::test
