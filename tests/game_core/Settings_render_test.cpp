// The graphics level on a desktop window: the player's size and mode of the window stay.
#include <gtest/gtest.h>

#include "game/core/Settings.h"
#include "game_core/core_scenes.h"
#include "runtime/engine.h"
#include "runtime/render/quality.h"
#include "runtime/render/render_system.h"
#include "runtime/render/screen.h"

namespace gloam::test {
namespace {

TEST(SettingsWindow, UpdateGraphicsKeepsTheWindowThePlayerSizedAndTheRefreshRate) {
  TempDir data;
  EngineOptions options;
  options.content = projectContent();
  options.dataDir = data.path();
  options.headless = false;
  std::unique_ptr<World> world = createWorld(options);
  // Every scene name gives the same single settings object, so no level content takes part in the
  // test.
  world->setSceneSource([&](const std::string& name) {
    return world->system<ContentLibrary>()->loadObjects(sceneOf({settingsObject()}), name);
  });
  world->loadSceneNow("MainMenu");
  Settings& s = *world->findComponent<Settings>();
  EXPECT_EQ(s._InitialResolution.refreshRate, Screen::refreshRate());
  EXPECT_GT(s._InitialResolution.refreshRate, 0);
  world->frame(1.0f / 60);

  // The new size differs from the initial one in both directions, so a reset to the initial
  // resolution would show in either check below.
  Screen::setResolution(s._InitialResolution.width - 200, s._InitialResolution.height - 100, false);  // the player's resize
  // The order passes through the lowest level and back up, the two moves at which a resolution
  // change could be applied or undone. Quality counts from zero, so graphics 3 is quality level 2.
  for (const int graphics : {2, 3, 1, 2}) {
    SCOPED_TRACE(graphics);
    s.graphics = graphics;
    s.UpdateGraphics();
    world->frame(1.0f / 60);
    EXPECT_EQ(Quality::level(), graphics - 1);
    EXPECT_EQ(Screen::width(), s._InitialResolution.width - 200);
    EXPECT_EQ(Screen::height(), s._InitialResolution.height - 100);
    EXPECT_FALSE(Screen::fullScreen());
  }
  world->quit();
}

}  // namespace
}  // namespace gloam::test
