// Real OpenGL under Xvfb: a material with "_Tiling" lays its texture by world position, so boxes of
// any size, turn or batch show it at the same texel density; without it the mesh's uv stretch one
// picture over the whole face.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gl_scene.h"
#include "runtime/render/light.h"
#include "runtime/render/static_batches.h"

namespace gloam {
namespace {

// A checker of 4 x 4 cells a repeat.
std::shared_ptr<Texture> checker() {
  constexpr int kSize = 64, kCell = 16;
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const std::uint8_t v = (x / kCell + y / kCell) % 2 ? 255 : 0;
      rgba.insert(rgba.end(), {v, v, v, 255});
    }
  return std::make_shared<Texture>(kSize, kSize, std::move(rgba), "Checker");
}

struct TilingCase {
  const char* name;
  Vector3 position, scale, eulerAngles;
  Vector3 cameraAngles;  // the camera at the origin; every seen face lies 2.5 m from it
  float tiling;
  bool batched;
  int transitions;  // across the middle 0.8 m of the view, along each screen axis
};

class WorldTiling : public test::GlScene, public ::testing::WithParamInterface<TilingCase> {
 protected:
  // A face 2.5 m away under a 60 degree view 120 pixels high.
  static constexpr float kPixelsPerMetre = 120 / (2 * 2.5f * 0.57735f);

  MeshRenderer* place(const TilingCase& c, const std::shared_ptr<Material>& look, Vector3 offset) {
    SceneObject* o = world_->createObject("Box");
    o->isStatic = true;
    o->setPosition(c.position + offset);
    o->setLocalScale(c.scale);
    o->setEulerAngles(c.eulerAngles);
    auto* r = o->addComponent<MeshRenderer>();
    r->primitive = PrimitiveMesh::Box;
    r->sharedMaterial = look;
    return r;
  }

  // Changes of the checker along a line through a point 0.125 m off the centre (inside a cell).
  int transitions(bool alongRows) {
    const int off = static_cast<int>(0.125f * kPixelsPerMetre + 0.5f), reach = static_cast<int>(0.4f * kPixelsPerMetre);
    std::vector<float> line;
    for (int i = -reach; i <= reach; ++i)
      line.push_back(brightness(alongRows ? pixel(80 + i, 60 + off) : pixel(80 + off, 60 + i)));
    const auto [low, high] = std::minmax_element(line.begin(), line.end());
    if (*high - *low < 0.3f) return 0;
    const float middle = (*low + *high) / 2;
    int count = 0;
    for (std::size_t i = 1; i < line.size(); ++i) count += (line[i] > middle) != (line[i - 1] > middle);
    return count;
  }
};

TEST_P(WorldTiling, ShowsTheTextureAtTheScaleTheMaterialGives) {
  const TilingCase& c = GetParam();
  camera_->object()->setEulerAngles(c.cameraAngles);
  Light* sun = world_->createObject("Sun")->addComponent<Light>();
  sun->type = LightType::Directional;
  sun->object()->setEulerAngles(c.cameraAngles);
  auto look = std::make_shared<Material>();
  look->setMainTexture(checker());
  look->setFloat("_Tiling", c.tiling);
  MeshRenderer* box = place(c, look, {});
  // A second box far behind shares the material, so that the two can merge.
  if (c.batched) place(c, look, camera_->object()->forward() * 40);
  renderer_->setStaticBatching(c.batched);
  frame();
  frame();
  EXPECT_EQ(box->batched(), c.batched);
  EXPECT_EQ(transitions(true), c.transitions);
  EXPECT_EQ(transitions(false), c.transitions);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, WorldTiling,
    ::testing::Values(
        // A 1 m box's own uv span its face once: the reference density of 4 cells a metre.
        TilingCase{"OneMetreCubeByItsUv", {0, 0, 3}, Vector3::one(), {}, {}, 0, false, 3},
        // The fault tiling mends: ten times the box, a tenth of the density.
        TilingCase{"TenMetreCubeByItsUvIsStretched", {0, 0, 7.5f}, Vector3::one() * 10, {}, {}, 0, false, 1},
        TilingCase{"OneMetreCubeTiled", {0, 0, 3}, Vector3::one(), {}, {}, 1, false, 3},
        TilingCase{"TenMetreCubeTiled", {0, 0, 7.5f}, Vector3::one() * 10, {}, {}, 1, false, 3},
        TilingCase{"LongThinWallOffCentreTiled", {4, 0.5f, 2.6f}, {12, 3, 0.2f}, {}, {}, 1, false, 3},
        TilingCase{"TurnedCubeTiled", {0, 0, 7.5f}, Vector3::one() * 10, {0, 90, 0}, {}, 1, false, 3},
        TilingCase{"WallAlongXTiled", {7.5f, 0, 0}, Vector3::one() * 10, {}, {0, 90, 0}, 1, false, 3},
        TilingCase{"FloorFromAboveTiled", {0, -7.5f, 0}, Vector3::one() * 10, {}, {90, 0, 0}, 1, false, 3},
        TilingCase{"MergedStaticBatchTiled", {0, 0, 7.5f}, Vector3::one() * 10, {}, {}, 1, true, 3},
        // Two metres a repeat: cells of half a metre, one edge in the middle 0.8 m.
        TilingCase{"TwoMetresARepeat", {0, 0, 7.5f}, Vector3::one() * 10, {}, {}, 2, false, 1}),
    [](const ::testing::TestParamInfo<TilingCase>& info) { return std::string(info.param.name); });

// One soft wave across the width of a repeat, even down it.
std::shared_ptr<Texture> wave() {
  constexpr int kSize = 64;
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const auto v = static_cast<std::uint8_t>(127.5 + 127 * std::cos(2 * kPi * x / kSize));
      rgba.insert(rgba.end(), {v, v, v, 255});
    }
  return std::make_shared<Texture>(kSize, kSize, std::move(rgba), "Wave");
}

class CurvedTiling : public test::GlScene {};

// A round tower seen where its surface turns from facing z to facing x. Laid by one axis alone,
// the texture would jump there (the views read x and z, 2 m apart at that spot: half a repeat);
// blended, the picture changes from column to column no faster there than anywhere else.
TEST_F(CurvedTiling, ATowerBlendsTheViewsWhereItsSurfaceTurns) {
  auto look = std::make_shared<Material>();
  look->setMainTexture(wave());
  look->setFloat("_Tiling", 4);
  SceneObject* tower = world_->createObject("Tower");
  tower->setPosition({0, 0, 7.66f});
  tower->setLocalScale({8, 5, 8});
  auto* r = tower->addComponent<MeshRenderer>();
  r->primitive = PrimitiveMesh::Cylinder;
  r->sharedMaterial = look;
  // Seen square from 3 m: the point of the wall facing 45 degrees between -z and +x, (2.83, 4.83).
  camera_->object()->setPosition({4.95f, 0, 2.71f});
  camera_->object()->setEulerAngles({0, -45, 0});
  Light* sun = world_->createObject("Sun")->addComponent<Light>();
  sun->type = LightType::Directional;
  // Shining square onto that point: the light changes slowly across the view.
  sun->object()->setEulerAngles({0, -45, 0});
  frame();
  frame();
  std::vector<float> steps;
  for (int x = 40; x < 120; ++x) {
    float sum = 0;
    for (int y = 40; y < 80; ++y) sum += std::abs(brightness(pixel(x + 1, y)) - brightness(pixel(x, y)));
    steps.push_back(sum / 40);
  }
  std::vector<float> sorted = steps;
  std::sort(sorted.begin(), sorted.end());
  const float median = sorted[sorted.size() / 2], largest = sorted.back();
  EXPECT_GT(median, 0.002f) << "the wave does not show";
  EXPECT_LT(largest, 3 * median) << "a seam: " << largest << " against a median step of " << median;
}

}  // namespace
}  // namespace gloam
