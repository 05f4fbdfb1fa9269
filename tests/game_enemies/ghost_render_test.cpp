// The ghost of the real template drawn by OpenGL: nothing before it is woken, a faint shape while
// it wanders (alpha 0.05), and plainly visible once it shows itself for a chase.
#include <gtest/gtest.h>

#include "game/enemies/Ghost.h"
#include "render/gl_scene.h"
#include "runtime/content/library.h"

namespace gloam::test {
namespace {

class GhostRender : public GlScene {
 protected:
  // The centre of the view, where the ghost's body stands 3 units ahead of the camera.
  float centre() { return brightness(pixel(80, 60)); }
};

TEST_F(GhostRender, UnseenBeforeItWakesFaintWhileWanderingPlainWhenShown) {
  SceneObject* positions = world_->createObject("GhostPositions");
  positions->setTag("GhostPositions");
  for (float z : {3.0f, 9.0f}) {
    SceneObject* point = world_->createObject("Point");
    point->setParent(positions);
    point->setPosition({0, 0, z});
  }
  const SceneObject& original = *world_->system<ContentLibrary>()->templateRoot("templates/Ghost");
  Ghost& ghost = *world_->instantiate(original, {0, -0.6f, 3}, Quaternion::euler({0, 180, 0}))->getComponent<Ghost>();
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_LT(centre(), 0.01f);  // its renderers are off until the director wakes it

  ghost.InitGhost(2);
  for (int i = 0; i < 3; ++i) frame();
  const float faint = centre();
  ghost.Show();
  for (int i = 0; i < 30; ++i) frame();
  const float shown = centre();
  EXPECT_GT(faint, 0.003f);  // something is there...
  EXPECT_LT(faint, 0.25f * shown) << "faint " << faint << ", shown " << shown;  // ...but barely
}

}  // namespace
}  // namespace gloam::test
