// Real OpenGL under Xvfb: what lies wholly outside a camera's view costs no draw call, a piece
// reaching into the view is still drawn whole, and a caster out of view still throws its shadow
// into it.
#include <gtest/gtest.h>

#include "gl_scene.h"
#include "runtime/render/light.h"
#include "runtime/render/quality.h"

namespace gloam {
namespace {

class ViewCulling : public test::GlScene {};

TEST_F(ViewCulling, OnlyWhatReachesIntoTheViewIsDrawn) {
  box({0, 0, 5}, Color::white(), "Unlit/Color");
  box({0, 0, -5}, Color::white(), "Unlit/Color");        // behind
  box({-20, 0, 5}, Color::white(), "Unlit/Color");       // far to the left
  // Across the left edge: at 5 m the view reaches 3.85 m to the side.
  box({-4.1f, 0, 5}, Color::white(), "Unlit/Color");
  frame();
  EXPECT_EQ(renderer_->stats().drawCalls, 2);
  EXPECT_GT(brightness(pixel(80, 60)), 2.5f) << "the box ahead";
  EXPECT_GT(brightness(pixel(1, 60)), 2.5f) << "the part of the edge box inside the view";

  // Turned round, the camera sees the one behind it instead.
  camera_->object()->setEulerAngles({0, 180, 0});
  frame();
  EXPECT_EQ(renderer_->stats().drawCalls, 1);
  EXPECT_GT(brightness(pixel(80, 60)), 2.5f);
}

TEST_F(ViewCulling, ACasterOutOfViewStillShadowsTheFloorInView) {
  Quality::setLevel(1, true);
  // Straight down over the floor right of the box: the view spans x from 0.69 to 5.31.
  camera_->object()->setPosition({3, 3, 0});
  camera_->object()->setEulerAngles({90, 0, 0});
  shape(PrimitiveMesh::Plane, {0, 0, 0}, Color::white());
  box({0, 0.5f, 0}, Color::white());
  auto* sun = world_->createObject("Sun")->addComponent<Light>();
  sun->type = LightType::Directional;
  sun->shadows = LightShadows::Hard;
  // Low from the left: the box's shadow runs right to about x = 2.2.
  sun->object()->setEulerAngles({30, 90, 0});
  frame();
  EXPECT_EQ(renderer_->stats().drawCalls, 1) << "the floor alone";
  EXPECT_EQ(renderer_->stats().shadowDrawCalls, 2);
  auto floorAt = [&](float x) {
    const Vector3 p = camera_->worldToScreenPoint({x, 0, 0});
    return brightness(pixel(static_cast<int>(p.x), static_cast<int>(p.y)));
  };
  EXPECT_LT(floorAt(1.3f), floorAt(4.2f) * 0.6f);
}

}  // namespace
}  // namespace gloam
