// The image filters under real OpenGL: what three of them change against the unfiltered view, a
// shader lacking a property, the blur's passes, and every content shader compiling.
#include <gtest/gtest.h>

#include <cmath>

#include "game/filters/BlursLODPE.h"
#include "game/filters/PostEffect.h"
#include "game_filters/filter_rig.h"
#include "render/gl_scene.h"
#include "runtime/core/log.h"

namespace gloam::test {
namespace {

// A white unlit wall over the left half of the view, the rest the clear colour.
class FilterImages : public GlScene {
 protected:
  void SetUp() override {
    GlScene::SetUp();
    camera_->clearColor = Color(0.2f, 0.4f, 0.6f, 1);
    MeshRenderer* wall = box({-2.5f, 0, 3}, Color::white(), "Unlit/Color");
    wall->object()->setLocalScale({5, 5, 1});
    frame();
    plain_ = renderer_->screenImage().readPixels();
  }
  PostEffect* filter(const std::string& type) {
    auto shader = world_->system<ContentLibrary>()->asset<Shader>(shaderPathOf(type));
    return addFilter(*camera_, type, shader);
  }
  Color plain(int x, int y) const {
    const std::uint8_t* p = &plain_[(static_cast<std::size_t>(y) * 160 + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
  }
  std::vector<std::uint8_t> plain_;
};

TEST_F(FilterImages, NegativeTurnsEveryPixelAround) {
  filter("NegativesPE");
  frame();
  for (auto [x, y] : {std::pair{10, 60}, std::pair{150, 60}, std::pair{80, 5}, std::pair{40, 110}}) {
    const Color before = plain(x, y), after = pixel(x, y);
    EXPECT_NEAR(after.r, 1 - before.r, 0.02) << x << "," << y;
    EXPECT_NEAR(after.g, 1 - before.g, 0.02) << x << "," << y;
    EXPECT_NEAR(after.b, 1 - before.b, 0.02) << x << "," << y;
  }
}

TEST_F(FilterImages, VignetteDarkensTheCornersAndLeavesTheMiddle) {
  filter("VignettesPE");
  frame();
  EXPECT_NEAR(brightness(pixel(80, 60)), brightness(plain(80, 60)), 0.03) << "the middle";
  EXPECT_GT(brightness(pixel(40, 60)), 0.8f * brightness(plain(40, 60))) << "halfway out, a little";
  EXPECT_LT(brightness(pixel(40, 60)), brightness(plain(40, 60)) - 0.05f);
  for (auto [x, y] : {std::pair{1, 1}, std::pair{158, 1}, std::pair{1, 118}, std::pair{158, 118}})
    EXPECT_LT(brightness(pixel(x, y)), 0.3f * brightness(plain(x, y))) << x << "," << y;
}

TEST_F(FilterImages, MosaicMakesEachBlockOneColour) {
  filter("MosaicsPE")->value<float>("BlockSize") = 20;
  frame();
  // The wall's edge runs through the middle column of blocks, x 80..99: in the plain view the
  // block holds both colours, filtered it holds one.
  ASSERT_GT(std::abs(brightness(plain(78, 50)) - brightness(plain(84, 50))), 0.5f);
  int edgeColumns = 0;
  for (int bx = 0; bx < 160; bx += 20)
    for (int by = 0; by < 120; by += 20) {
      const Color first = pixel(bx + 1, by + 1);
      for (int x = bx + 1; x < bx + 19; x += 4)
        for (int y = by + 1; y < by + 19; y += 4) ASSERT_NEAR(brightness(pixel(x, y)), brightness(first), 0.03) << x << "," << y;
      edgeColumns += bx == 80;
    }
  EXPECT_GT(edgeColumns, 0);
  EXPECT_NEAR(brightness(pixel(10, 10)), brightness(plain(10, 10)), 0.03) << "a block of the wall keeps its colour";
}

TEST_F(FilterImages, AShaderLackingAPropertyStillDrawsAndAFilterWithoutOneHandsTheImageOn) {
  PostEffect* vision = addFilter(*camera_, "NightVisionsPE", fixtureShader("OnlyNoise.frag"));
  frame();
  EXPECT_NEAR(pixel(150, 60).b, plain(150, 60).b * 0.5f, 0.02);
  vision->Shader = nullptr;
  frame();
  EXPECT_NEAR(pixel(150, 60).b, plain(150, 60).b, 0.02);
  EXPECT_NEAR(pixel(10, 60).r, 1, 0.02);
}

TEST_F(FilterImages, TheBlurRunsItsPassesInOrderAndNoneDrawsTheSource) {
  camera_->clearColor = Color(0.4f, 0, 0, 1);
  auto* blur = static_cast<BlursLODPE*>(addFilter(*camera_, "BlursLODPE", fixtureShader("PassOrder.frag")));
  // Each pass halves red and adds a tenth of its number; the final copy adds the last number again.
  struct Case {
    int iterations;
    float red;
  };
  for (Case c : {Case{0, 0.4f}, Case{1, 0.25f}, Case{2, 0.375f}, Case{3, 0.5375f}}) {
    blur->value<int>("Iterations") = c.iterations;
    frame();
    EXPECT_NEAR(pixel(150, 60).r, c.red, 0.015) << c.iterations << " passes";
  }
}

TEST_F(FilterImages, EveryContentShaderCompilesAndDraws) {
  LogCapture log;
  for (const std::string& type : filterTypes()) {
    PostEffect* f = filter(type);
    frame();
    f->setEnabled(false);
  }
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("does not compile"), std::string::npos) << line;
}

}  // namespace
}  // namespace gloam::test
