// The Workshop under real OpenGL: switching the lamp off darkens the room and its glow, and
// switching it on again brings both back.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/interaction/Interactable.h"
#include "runtime/engine.h"
#include "runtime/render/render_system.h"
#include "runtime/render/render_texture.h"
#include "runtime/render/screen.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

class LampRender : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("ALSOFT_DRIVERS", "null", 0);
    EngineOptions options;
    options.content = projectContent();
    options.dataDir = data_.path();
    options.headless = false;
    world_ = createWorld(options);
    renderer_ = world_->system<RenderSystem>();
    ASSERT_TRUE(renderer_->drawsPixels());
    Screen::setResolution(160, 120, false);
    world_->loadSceneNow("Workshop");
    frames(90);  // past the eyes opening
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world_->frame(1.0f / 60);
  }
  // Mean of r + g + b over the screen.
  float meanBrightness() {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < 120; y += 2)
      for (int x = 0; x < 160; x += 2, ++n) {
        const Color c = renderer_->screenImage().readPixel(x, y);
        sum += c.r + c.g + c.b;
      }
    return static_cast<float>(sum / n);
  }
  void toggle() { world_->find("Furniture/LampSwitch")->getComponent<Interactable>()->Action(); }

  TempDir data_;
  std::unique_ptr<World> world_;
  RenderSystem* renderer_ = nullptr;
};

TEST_F(LampRender, SwitchingOffDarkensTheRoomAndOnBrightensItAgain) {
  const float lit = meanBrightness();
  toggle();
  frames(40);
  const float dark = meanBrightness();
  EXPECT_LT(dark, lit * 0.7f) << "lit " << lit << ", dark " << dark;
  toggle();
  frames(40);
  EXPECT_NEAR(meanBrightness(), lit, lit * 0.1f);
}

}  // namespace
}  // namespace gloam::test
