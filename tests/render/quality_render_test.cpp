// Real OpenGL under Xvfb: what the quality levels change in the pixels — shadow maps from the
// lights that cast them, and multisampled edges.
#include <gtest/gtest.h>

#include "gl_scene.h"
#include "runtime/render/light.h"
#include "runtime/render/quality.h"

namespace gloam {
namespace {

// A white box on a white floor, a low sun from the left throwing its shadow to the right (+x),
// and the camera looking down at both from the front.
class Shadows : public test::GlScene {
 protected:
  void SetUp() override {
    GlScene::SetUp();
    camera_->object()->setPosition({0, 6, -6});
    camera_->object()->setEulerAngles({40, 0, 0});
    floor_ = shape(PrimitiveMesh::Plane, {0, 0, 0}, Color::white());
    box_ = box({0, 0.5f, 0}, Color::white());
    sun_ = world_->createObject("Sun")->addComponent<Light>();
    sun_->type = LightType::Directional;
    sun_->object()->setEulerAngles({30, 90, 0});
  }

  // The floor just right of the box, over the floor left of it in the open: 1 unshadowed.
  float shadeBesideTheBox() {
    frame();
    return brightness(floorPixel(kBeside)) / brightness(floorPixel(kOpen));
  }

  Color floorPixel(Vector3 at) {
    Vector3 p = camera_->worldToScreenPoint(at);
    return pixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  static constexpr Vector3 kBeside{1.5f, 0, 0}, kOpen{-2.5f, 0, 0};
  MeshRenderer* floor_ = nullptr;
  MeshRenderer* box_ = nullptr;
  Light* sun_ = nullptr;
};

TEST_F(Shadows, OnlyShadowingLightsCastThemAndOnlyFromLevelOne) {
  struct Case {
    int level;
    LightShadows shadows;
    bool floorReceives;
    bool darker;
  };
  const Case cases[] = {
      {0, LightShadows::Hard, true, false}, {1, LightShadows::Hard, true, true}, {1, LightShadows::None, true, false},
      {1, LightShadows::Soft, false, false}, {2, LightShadows::Soft, true, true}, {2, LightShadows::Hard, true, true},
  };
  Quality::setLevel(0, true);
  sun_->shadows = LightShadows::Hard;
  frame();
  float open = brightness(floorPixel(kOpen));
  for (const Case& c : cases) {
    Quality::setLevel(c.level, true);
    sun_->shadows = c.shadows;
    floor_->receiveShadows = c.floorReceives;
    float shade = shadeBesideTheBox();
    SCOPED_TRACE(testing::Message() << "level " << c.level << " shadows " << static_cast<int>(c.shadows) << " receives "
                                    << c.floorReceives);
    if (c.darker)
      EXPECT_LT(shade, 0.6f);
    else
      EXPECT_NEAR(shade, 1, 0.05f);
    // A shadow map darkens where casters stand in the way only, not the open floor.
    EXPECT_NEAR(brightness(floorPixel(kOpen)), open, 0.03f);
  }
  // Only the camera's scene draws count as scene draws; the map's are apart.
  EXPECT_EQ(renderer_->stats().drawCalls, 2);
  EXPECT_EQ(renderer_->stats().shadowDrawCalls, 2);
}

TEST_F(Shadows, ABoxThatCastsNoneLeavesTheFloorLit) {
  Quality::setLevel(1, true);
  sun_->shadows = LightShadows::Hard;
  box_->castShadows = false;
  EXPECT_NEAR(shadeBesideTheBox(), 1, 0.05f);
  EXPECT_EQ(renderer_->stats().shadowDrawCalls, 1);
}

TEST_F(Shadows, SpotLightsCastThemToo) {
  Quality::setLevel(1, true);
  sun_->setEnabled(false);
  auto* spot = world_->createObject("Spot")->addComponent<Light>();
  spot->type = LightType::Spot;
  spot->spotAngle = 90;
  spot->range = 12;
  spot->intensity = 3;
  // Low on the left, aimed past the box at the floor right of it.
  spot->object()->setPosition({-3, 1.5f, 0});
  spot->object()->lookAt({2, 0, 0});
  float lit = shadeBesideTheBox();
  spot->shadows = LightShadows::Soft;
  float shaded = shadeBesideTheBox();
  EXPECT_LT(shaded, lit * 0.7f) << "without shadows " << lit << ", with " << shaded;
}

// Quality 2 multisamples the scene: a slanted edge gets pixels between the box and the background,
// which a single sample per pixel never gives to an unlit white box on black.
TEST_F(Shadows, LevelTwoSmoothsASlantedEdge) {
  camera_->object()->setPosition({0, 0, 0});
  camera_->object()->setEulerAngles({0, 0, 0});
  floor_->setEnabled(false);
  sun_->setEnabled(false);
  MeshRenderer* slab = box({0, 0, 4}, Color::white(), "Unlit/Color");
  slab->object()->setLocalScale({2, 2, 0.1f});
  slab->object()->setEulerAngles({0, 0, 25});
  box_->setEnabled(false);
  auto between = [&] {
    frame();
    int count = 0;
    std::vector<std::uint8_t> pixels = renderer_->screenImage().readPixels();
    for (std::size_t i = 0; i < pixels.size(); i += 4)
      if (pixels[i] > 40 && pixels[i] < 215) ++count;
    return count;
  };
  Quality::setLevel(0, true);
  EXPECT_EQ(between(), 0);
  Quality::setLevel(2, true);
  EXPECT_GT(between(), 40);
  // Without the expensive changes the level stays as it was drawn.
  Quality::setLevel(0, false);
  EXPECT_GT(between(), 40);
  Quality::setLevel(0, true);
  EXPECT_EQ(between(), 0);
}

// With multisampling a camera that clears only depth, or nothing, still draws over the picture of
// the camera before it.
TEST_F(Shadows, CamerasDrawingOverOthersKeepTheirPictureWhenMultisampled) {
  Quality::setLevel(2, true);
  floor_->setEnabled(false);
  box_->setEnabled(false);
  camera_->clearColor = Color(0, 0, 1, 1);
  auto* over = world_->createObject("Over")->addComponent<Camera>();
  over->depth = 1;
  over->object()->setPosition({0, 0, -10});
  box({0, 0, -6}, Color::white(), "Unlit/Color");
  for (CameraClear clear : {CameraClear::DepthOnly, CameraClear::Nothing}) {
    over->clearFlags = clear;
    frame();
    SCOPED_TRACE(static_cast<int>(clear));
    EXPECT_NEAR(pixel(5, 5).b, 1, 0.02f);
    EXPECT_NEAR(pixel(80, 60).r, 1, 0.02f);
  }
}

}  // namespace
}  // namespace gloam
