// Real OpenGL under Xvfb: the Props level at its start view. Its props come from many glTF files,
// but their materials name the shared prop materials, so the level's static batches merge the
// parts of the props around each stretch of the hall: the view draws in fewer calls than it takes
// one renderer at a time. Twenty-two lamps line the hall, eight or more reaching any point of it,
// so a batch holds what the same few lamps reach, not a material's props along the whole hall
// (which would be lit by eight of the lamps alone).
#include <gtest/gtest.h>

#include <iostream>

#include "render/gl_scene.h"
#include "runtime/render/static_batches.h"

namespace gloam::test {
namespace {

TEST(PropsLevelRender, ThePropsOfManyFilesDrawInAFewBatchedCalls) {
  TempDir data;
  std::unique_ptr<World> world = openGlWorld(data);
  RenderSystem& renderer = *world->system<RenderSystem>();
  ASSERT_TRUE(renderer.drawsPixels());
  Screen::setResolution(640, 360, false);
  world->loadSceneNow("Props");
  auto drawCalls = [&](bool batched) {
    renderer.setStaticBatching(batched);
    // Two frames, so that what the first merges or uploads is in the second.
    world->frame(1.0f / 60);
    world->frame(1.0f / 60);
    return renderer.stats().drawCalls;
  };
  const int alone = drawCalls(false);
  const int merged = drawCalls(true);
  std::cout << "Props level start view: " << alone << " draw calls one renderer at a time, " << merged << " batched in "
            << renderer.staticBatches().batchCount() << " batches, " << renderer.stats().triangles << " triangles\n";
  // Most props in view use two to four of the thirteen prop materials.
  EXPECT_GT(alone, 60);
  EXPECT_LT(merged * 3, alone * 2);
}

}  // namespace
}  // namespace gloam::test
