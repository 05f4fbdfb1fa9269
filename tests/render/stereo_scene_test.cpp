// The headless renderer counts the eye views, lens passes and fades it would draw.
#include <gtest/gtest.h>

#include "runtime/render/camera.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/render_system.h"
#include "runtime/xr/screen_fader.h"
#include "runtime/xr/xr_system.h"
#include "support/test_world.h"

namespace gloam {
namespace {

TEST(HeadlessStereo, CountsTheEyesLensPassesAndFadesOfTheMainCamera) {
  struct Case {
    const char* device;
    bool enabled, mainCamera, fader;
    // The scene holds one box, so drawCalls is 1 for a single view and 2 for a pair of eyes. blits
    // adds two lens passes for an enabled cardboard and one for a fader, which stays one even when
    // two eyes are drawn.
    int eyes, drawCalls, blits;
  } cases[] = {
      {"", false, true, false, 0, 1, 0},
      {"cardboard", false, true, false, 0, 1, 0},
      // Two eyes, each through its lens straight into the screen.
      {"cardboard", true, true, false, 2, 2, 2},
      {"oculus", true, true, false, 2, 2, 0},
      {"oculus", true, false, false, 0, 1, 0},
      {"", false, true, true, 0, 1, 1},
      {"oculus", true, true, true, 2, 2, 1},
  };
  for (const Case& c : cases) {
    // A new world for each case keeps the device, the fader and the counts of one row out of the
    // next.
    test::TestWorld world;
    SceneObject* eye = world->createObject("Eye");
    // The tag alone separates the two enabled oculus rows without a fader: 2 eyes with it, 0 and a
    // single plain view without.
    if (c.mainCamera) eye->setTag("MainCamera");
    eye->addComponent<Camera>();
    if (c.fader) eye->addComponent<ScreenFader>()->fadeOut();
    world->createObject("Box")->addComponent<MeshRenderer>()->primitive = PrimitiveMesh::Box;
    XRSystem& xr = *world->system<XRSystem>();
    xr.loadDevice(c.device);
    xr.setEnabled(c.enabled);
    world.frames(2);
    const RenderStats& stats = world->system<RenderSystem>()->stats();
    std::string name = std::string(c.device) + (c.enabled ? " on" : " off") + (c.mainCamera ? "" : " untagged") +
                       (c.fader ? " faded" : "");
    EXPECT_EQ(stats.eyesRendered, c.eyes) << name;
    EXPECT_EQ(stats.drawCalls, c.drawCalls) << name;
    EXPECT_EQ(stats.blits, c.blits) << name;
    // Two eyes still count as one camera, so this holds for every row.
    EXPECT_EQ(stats.camerasRendered, 1) << name;
  }
}

}  // namespace
}  // namespace gloam
