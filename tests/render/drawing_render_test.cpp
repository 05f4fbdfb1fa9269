// Real OpenGL under Xvfb: small scenes drawn into the screen image and read back.
#include <gtest/gtest.h>

#include <fstream>

#include "gl_scene.h"
#include "runtime/render/graphics.h"
#include "runtime/render/light.h"
#include "runtime/render/texture.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/picture.h"
#include "runtime/ui/text.h"

namespace gloam {
namespace {

class Drawing : public test::GlScene {
 protected:
  Canvas* screenCanvas() { return world_->createObject("Canvas")->addComponent<Canvas>(); }
};

TEST_F(Drawing, ScreenFollowsTheResolutionAndClearsToTheCameraColour) {
  camera_->clearColor = Color(0, 0, 1, 1);
  frame();
  EXPECT_EQ(renderer_->screenImage().width(), 160);
  EXPECT_EQ(renderer_->screenImage().height(), 120);
  Color c = pixel(80, 60);
  EXPECT_NEAR(c.b, 1, 0.01);
  EXPECT_NEAR(c.r, 0, 0.01);
}

TEST_F(Drawing, LitBoxIsBrighterWhereItsLightFalls) {
  MeshRenderer* r = box({0, 0, 3}, Color::white());
  // Centred on the view, so pixels 50 and 110, each 30 columns from the middle, see mirrored
  // spots. The lamp's x of -1.2 is what sets them apart.
  r->object()->setLocalScale({3, 2, 1});
  auto* light = world_->createObject("Lamp")->addComponent<Light>();
  light->type = LightType::Point;
  light->range = 3;
  light->intensity = 2;
  light->object()->setPosition({-1.2f, 0, 1.8f});
  frame();
  float left = brightness(pixel(50, 60)), right = brightness(pixel(110, 60));
  EXPECT_GT(left, right + 0.3f) << "left " << left << " right " << right;
  // The ambient light alone still shows the box against the black background.
  EXPECT_GT(right, brightness(pixel(2, 2)));
  // The lamp adds no second pass: one call draws six faces of two triangles.
  EXPECT_EQ(renderer_->stats().drawCalls, 1);
  EXPECT_EQ(renderer_->stats().triangles, 12);

  light->setEnabled(false);
  frame();
  EXPECT_LT(brightness(pixel(50, 60)), left - 0.3f);
}

TEST_F(Drawing, PictureAlphaShowsInThePixels) {
  Canvas* canvas = screenCanvas();
  auto* picture = world_->createObject("Fade")->addComponent<Picture>();
  picture->object()->setParent(canvas->object());
  // Larger than the 160 x 120 screen, so the centre pixel lies well inside the picture.
  picture->size = {400, 400};
  for (float alpha : {0.0f, 0.25f, 0.5f, 1.0f}) {
    // White over the black clear colour leaves the alpha itself in red: 0.25 * 1 + 0.75 * 0 =
    // 0.25.
    picture->color = Color::white().withAlpha(alpha);
    frame();
    EXPECT_NEAR(pixel(80, 60).r, alpha, 0.02) << "alpha " << alpha;
  }
}

// A camera component that redraws the image through a shader. It builds its material anew on each
// call, so a strength changed between frames shows in the next one.
class TintFilter : public Component, public ImageFilter {
 public:
  std::shared_ptr<Shader> shader;
  float strength = 1;
  void onRenderImage(RenderTexture& source, RenderTexture& destination) override {
    Material m(shader);
    m.setColor("_Color", Color::red());
    m.setFloat("_Strength", strength);
    Graphics::blit(source, destination, m);
  }
};

TEST_F(Drawing, FullScreenPassWithAPropertyChangesTheImage) {
  camera_->clearColor = Color(0, 0, 1, 1);
  auto* filter = camera_->object()->addComponent<TintFilter>();
  filter->shader = Shader::load(test::fixture("render/fixtures/shaders/Tint.frag"), "shaders/Tint.frag");
  EXPECT_TRUE(Material(filter->shader).hasProperty("_Strength"));
  EXPECT_FALSE(Material(filter->shader).hasProperty("_Missing"));
  filter->strength = 1;
  frame();
  EXPECT_NEAR(pixel(80, 60).r, 1, 0.02);
  EXPECT_NEAR(pixel(80, 60).b, 0, 0.02);
  // Half of the blue (0, 0, 1) and half of the red tint (1, 0, 0) give (0.5, 0, 0.5).
  filter->strength = 0.5f;
  frame();
  EXPECT_NEAR(pixel(80, 60).r, 0.5, 0.03);
  EXPECT_NEAR(pixel(80, 60).b, 0.5, 0.03);
  // A disabled filter drops out of the frame, and the plain blue clear colour comes back.
  filter->setEnabled(false);
  frame();
  EXPECT_NEAR(pixel(80, 60).r, 0, 0.02);
}

TEST_F(Drawing, TextDrawsInsideItsRectangleOnly) {
  Canvas* canvas = screenCanvas();
  auto* text = world_->createObject("Label")->addComponent<Text>();
  text->object()->setParent(canvas->object());
  text->text = "HELLO";
  text->fontSize = 30;
  text->size = {140, 40};
  text->alignment = TextAlignment::MiddleCenter;
  frame();
  int lit = 0, outside = 0;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 160; ++x) {
      // A 140 x 40 rectangle centred on the screen: (160 - 140) / 2 = 10 to 150 across, (120 - 40)
      // / 2 = 40 to 80 down.
      bool inRect = x >= 10 && x < 150 && y >= 40 && y < 80;
      float b = brightness(pixel(x, y));
      // Brightness sums three channels, from 0 to 3, so 1.5 is half of white.
      if (b > 1.5f) (inRect ? lit : outside) += 1;
    }
  EXPECT_GT(lit, 100);
  EXPECT_EQ(outside, 0);
}

TEST_F(Drawing, BlurSoftensAnEdgeOnlyWhileSwitchedOn) {
  // Five wide and centred at x -2.5, the box ends at x 0, which is column 80 at any depth. Pixel
  // 78 falls just inside the edge and 84 just outside.
  MeshRenderer* r = box({-2.5f, 0, 3}, Color::white(), "Unlit/Color");
  r->object()->setLocalScale({5, 5, 1});
  frame();
  float sharp = pixel(78, 60).r, dark = pixel(84, 60).r;
  ASSERT_GT(sharp, 0.9f);
  ASSERT_LT(dark, 0.1f);
  camera_->postProcessing = true;
  camera_->blur = true;
  camera_->blurRadius = 0.1f;
  frame();
  EXPECT_LT(pixel(78, 60).r, 0.85f);
  EXPECT_GT(pixel(84, 60).r, 0.15f);
  // Blur stays set here, so the sharp edge shows that it needs postProcessing as well.
  camera_->postProcessing = false;
  frame();
  EXPECT_GT(pixel(78, 60).r, 0.9f);
}

TEST_F(Drawing, ScreenshotIsAPngOfTheLastFrame) {
  frame();
  auto file = data_.path() / "shot.png";
  ASSERT_TRUE(renderer_->saveScreenshot(file));
  std::ifstream in(file, std::ios::binary);
  char signature[8] = {};
  in.read(signature, 8);
  // A PNG starts with one byte that is not a letter, then "PNG", hence the skip of one.
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  EXPECT_GT(std::filesystem::file_size(file), 60u);
  // Saving does not create a missing folder; it reports the failure by returning false.
  EXPECT_FALSE(renderer_->saveScreenshot(data_.path() / "no-such-folder" / "shot.png"));
}

// The screen keeps what blending and a translucent clear colour leave in its alpha; a viewer would
// show such a file against its own background, lighter or darker than the player saw it.
TEST_F(Drawing, ScreenshotIsOpaqueWhateverTheScreenHoldsInItsAlpha) {
  camera_->clearColor = Color(0, 0, 1, 0.25f);
  frame();
  auto file = data_.path() / "shot.png";
  ASSERT_TRUE(renderer_->saveScreenshot(file));
  const std::shared_ptr<Texture> shot = Texture::load(file, "shot.png");
  int translucent = 0;
  // Pixels are four bytes each with alpha last, so the walk starts at 3 and adds 1 for each alpha
  // below 255.
  for (std::size_t i = 3; i < shot->pixels().size(); i += 4) translucent += shot->pixels()[i] != 255;
  EXPECT_EQ(translucent, 0);
  // Byte 2 is the first pixel's blue. Had it been multiplied by the 0.25 alpha, it would be near
  // 64.
  EXPECT_GT(shot->pixels()[2], 250) << "the colour itself stays";
}

}  // namespace
}  // namespace gloam
