// The menus under real OpenGL at a 720p desktop window and a 1080p phone screen: the panels scale
// with the screen height, so labels sit inside their buttons and stay as large relative to it.
#include <gtest/gtest.h>

#include "game/menus/TouchMenu.h"
#include "render/gl_scene.h"
#include "runtime/render/render_system.h"
#include "runtime/render/render_texture.h"
#include "runtime/render/screen.h"
#include "runtime/services/placeholder_advertising.h"
#include "runtime/ui/button.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

struct Size {
  int width, height;
};

class MenusRender : public testing::TestWithParam<Size> {
 protected:
  void SetUp() override {
    world_ = openGlWorld(data_);
    renderer_ = world_->system<RenderSystem>();
    ASSERT_TRUE(renderer_->drawsPixels());
    Screen::setResolution(GetParam().width, GetParam().height, false);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world_->frame(1.0f / 60);
  }
  float scale() const { return GetParam().height / 720.0f; }
  // The screen pixel of a canvas point given from the centre, as the menus are laid out.
  // Reads the screen back once per drawn frame; the checks then look at the copy.
  float brightness(float canvasX, float canvasY) {
    if (shotFrame_ != world_->clock().frameCount) {
      pixels_ = renderer_->screenImage().readPixels();
      shotFrame_ = world_->clock().frameCount;
    }
    const int x = static_cast<int>(GetParam().width / 2.0f + canvasX * scale());
    const int y = static_cast<int>(GetParam().height / 2.0f + canvasY * scale());
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * GetParam().width + x) * 4];
    return (p[0] + p[1] + p[2]) / 255.0f;
  }
  // Whether a bright (text) pixel lies in the canvas rectangle around the point.
  bool textIn(float cx, float cy, float halfWidth, float halfHeight) {
    for (float y = cy - halfHeight; y <= cy + halfHeight; y += 1 / scale())
      for (float x = cx - halfWidth; x <= cx + halfWidth; x += 1 / scale())
        if (brightness(x, y) > 2.2f) return true;
    return false;
  }
  void press(const std::string& path) {
    SceneObject* o = world_->find(path);
    ASSERT_TRUE(o && o->getComponent<Button>()) << path;
    o->getComponent<Button>()->click();
  }
  void keepShot(const char* what) {
    renderer_->saveScreenshot(std::filesystem::path(GLOAM_BINARY_DIR) /
                              (std::string(what) + "_" + std::to_string(GetParam().height) + ".png"));
  }

  TempDir data_;
  std::unique_ptr<World> world_;
  RenderSystem* renderer_ = nullptr;
  std::vector<std::uint8_t> pixels_;
  std::int64_t shotFrame_ = -1;
};

TEST_P(MenusRender, MainMenuPanelsDrawTheirLabelsInsideTheirButtons) {
  world_->loadSceneNow("MainMenu");
  frames(3);
  keepShot("menu_consent");
  // "Yes, personalise" inside its 400 x 80 button, on the button's colour around it.
  EXPECT_TRUE(textIn(-230, -150, 150, 20));
  EXPECT_LT(brightness(-420, -180), 1.0f);
  EXPECT_GT(brightness(-420, -180), 0.3f) << "the button's face";
  press("Settings/Canvas/Decline");
  frames(2);
  keepShot("menu_start");
  EXPECT_TRUE(textIn(0, 230, 200, 40)) << "the title";
  EXPECT_TRUE(textIn(0, 40, 60, 20)) << "Play";
  press("MainMenu/Canvas/StartMenu/Play");
  frames(2);
  keepShot("menu_slots");
  for (float x : {-380.0f, 0.0f, 380.0f}) EXPECT_TRUE(textIn(x, 0, 100, 15)) << "New game at " << x;
}

TEST_P(MenusRender, ThePauseMenuOverTheLevel) {
  world_->loadSceneNow("MainMenu");
  frames(1);
  press("Settings/Canvas/Decline");
  world_->loadSceneNow("Level_1");
  frames(90);
  world_->findComponent<PlaceholderAdvertising>()->Close();
  world_->findComponent<TouchMenu>()->LoadPauseMenu();
  frames(2);
  keepShot("pause");
  EXPECT_TRUE(textIn(0, 230, 150, 30)) << "Paused";
  EXPECT_TRUE(textIn(0, 110, 100, 20)) << "Continue";
  EXPECT_LT(brightness(-500, 0), 0.3f) << "the level is dimmed behind the menu";
  press("Player/TouchMenu/Canvas/PauseMenu/Settings");
  frames(2);
  keepShot("pause_settings");
  EXPECT_TRUE(textIn(60, 70, 80, 20)) << "the graphics level";
  EXPECT_TRUE(textIn(60, -40, 80, 20)) << "the difficulty level";
}

INSTANTIATE_TEST_SUITE_P(Screens, MenusRender, testing::Values(Size{1280, 720}, Size{1920, 1080}),
                         [](const testing::TestParamInfo<Size>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace gloam::test
