// Real OpenGL under Xvfb: the depth pre-pass draws the very picture that drawing without it does,
// with opaque surfaces overlapping at many depths, a shadow, glass and a picture in front of them,
// an image filter over the view, and the two eyes of a headset;
// meanwhile each pixel is shaded about once instead of once for every surface over it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "gl_scene.h"
#include "runtime/content/library.h"
#include "runtime/render/graphics.h"
#include "runtime/render/light.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/xr/xr_system.h"

namespace gloam {
namespace {

// An image filter through a content shader, as the game's filters are.
class Negative : public Component, public ImageFilter {
 public:
  void onRenderImage(RenderTexture& source, RenderTexture& destination) override {
    Graphics::blit(source, destination, material);
  }
  Material material;
};

struct Case {
  const char* name;
  bool stereo;
  bool filtered;
};

class DepthPrepass : public test::GlScene, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    GlScene::SetUp();
    camera_->object()->setPosition({0, 1.5f, -1.5f});
    camera_->object()->setEulerAngles({12, 0, 0});
    // A floor, walls of boxes behind each other, each hiding part of the next (drawn from the
    // farthest in, so that without the pre-pass each is shaded and then drawn over), and a sphere
    // cutting into one of them.
    shape(PrimitiveMesh::Plane, {0, -0.5f, 4}, {0.6f, 0.6f, 0.55f})->object()->setLocalScale({2, 1, 2});
    for (int i = 0; i < 6; ++i)
      box({0.25f * static_cast<float>(i) - 0.6f, 0.3f, 6.5f - static_cast<float>(i)},
          {0.3f + 0.1f * static_cast<float>(i), 0.5f, 0.9f - 0.1f * static_cast<float>(i)})
          ->object()->setLocalScale({2.2f, 2.2f, 0.5f});
    shape(PrimitiveMesh::Sphere, {0.4f, 0.5f, 2.2f}, {0.9f, 0.8f, 0.3f})->object()->setLocalScale(Vector3::one() * 1.4f);
    // Glass in front of it all, and a picture beside it.
    box({-0.3f, 0.6f, 0.8f}, {0.4f, 0.8f, 1.0f, 0.4f})->object()->setLocalScale({1.2f, 1.2f, 0.1f});
    auto* picture = world_->createObject("Picture")->addComponent<SpriteRenderer>();
    picture->object()->setPosition({1.0f, 1.0f, 1.0f});
    picture->texture = Texture::white();
    picture->color = {1, 0.3f, 0.2f, 0.6f};
    picture->size = {0.8f, 0.8f};
    lamp(LightType::Directional, {0, 5, 0}, LightShadows::Hard);
    lamp(LightType::Point, {-1, 1.5f, 1}, LightShadows::None);
    if (GetParam().filtered) {
      auto* filter = camera_->object()->addComponent<Negative>();
      filter->material = Material(world_->system<ContentLibrary>()->asset<Shader>("shaders/Negatives.frag"));
    }
    if (GetParam().stereo) {
      XRSystem& xr = *world_->system<XRSystem>();
      xr.loadDevice("cardboard");
      xr.setEnabled(true);
    }
  }

  void lamp(LightType type, Vector3 at, LightShadows shadows) {
    SceneObject* o = world_->createObject("Lamp");
    o->setPosition(at);
    o->setEulerAngles({50, 30, 0});
    auto* l = o->addComponent<Light>();
    l->type = type;
    l->shadows = shadows;
    l->range = 8;
    l->intensity = 1.2f;
  }

  // Two frames, so that what the first uploads is in the second.
  std::vector<std::uint8_t> picture(bool prepass) {
    renderer_->setDepthPrepass(prepass);
    frame();
    frame();
    return renderer_->screenImage().readPixels();
  }

  int litPixels(bool prepass) {
    renderer_->setDepthPrepass(prepass);
    renderer_->setCountingPixels(true);
    frame();
    renderer_->setCountingPixels(false);
    return static_cast<int>(renderer_->stats().litPixels);
  }
};

TEST_P(DepthPrepass, DrawsThePictureThatDrawingWithoutItDraws) {
  const std::vector<std::uint8_t> without = picture(false);
  const std::vector<std::uint8_t> with = picture(true);
  ASSERT_EQ(without.size(), with.size());
  int differing = 0, largest = 0, lit = 0;
  for (std::size_t i = 0; i < with.size(); ++i) {
    const int d = std::abs(static_cast<int>(with[i]) - static_cast<int>(without[i]));
    differing += d > 0 ? 1 : 0;
    largest = std::max(largest, d);
    lit += i % 4 != 3 && without[i] > 40 ? 1 : 0;
  }
  EXPECT_GT(lit, static_cast<int>(with.size()) / 8) << "a picture, not a black screen";
  EXPECT_LE(largest, 1) << differing << " of " << with.size() << " channels differ";
  EXPECT_GT(renderer_->stats().depthDrawCalls, 0);
}

TEST_P(DepthPrepass, ShadesEachPixelOfTheOpaqueSurfacesAboutOnce) {
  const int without = litPixels(false), with = litPixels(true);
  const int views = GetParam().stereo ? 2 : 1;
  std::cout << "lit pixels without the pre-pass " << without << ", with it " << with << "\n";
  // Opaque surfaces once over the screen at most, the glass over them once more (2/25 of it).
  EXPECT_LT(with, 160 * 120 * 113 / 100) << views << " views";
  EXPECT_GT(without, with * 5 / 4) << "the walls drawn over each other";
}

INSTANTIATE_TEST_SUITE_P(Views, DepthPrepass,
                         ::testing::Values(Case{"Plain", false, false}, Case{"Filtered", false, true},
                                           Case{"Stereo", true, false}, Case{"StereoFiltered", true, true}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gloam
