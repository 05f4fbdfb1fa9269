// The slot panel as the program draws it after a saved game: slot 2, saved by the first run,
// shows its load block (date and time over a red delete button); slots 1 and 3 stay new-game blocks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "runtime/render/texture.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

std::string gloamOver(const TempDir& data, const std::string& args) {
  return "ALSOFT_DRIVERS=null " + std::string(GLOAM_BINARY_DIR) + "/src/app/gloam --data-dir " + data.path().string() +
         " --log " + (data.path() / "game.log").string() + " " + args + " > /dev/null 2>&1";
}

std::string input(const char* script) {
  return " --input " + fixture(std::string("game_e2e/fixtures/") + script).string();
}

struct Shot {
  std::shared_ptr<Texture> texture;
  // The canvas of the menus is 1280 x 720 units from the centre, y up; the picture's rows run down.
  const std::uint8_t* at(float x, float y) const {
    const int px = static_cast<int>(texture->width() / 2.0f + x * texture->height() / 720.0f);
    const int py = static_cast<int>(texture->height() / 2.0f - y * texture->height() / 720.0f);
    return &texture->pixels()[(static_cast<std::size_t>(py) * texture->width() + px) * 4];
  }
  bool reddish(float x, float y) const {
    const std::uint8_t* p = at(x, y);
    return p[0] > 80 && p[0] > 2 * p[1] && p[0] > 2 * p[2];
  }
  // A light (text) pixel in the row of canvas height y across the given half width.
  bool textInRow(float x, float y, float halfWidth) const {
    for (float dy = -12; dy <= 12; dy += 1)
      for (float dx = -halfWidth; dx <= halfWidth; dx += 1) {
        const std::uint8_t* p = at(x + dx, y + dy);
        if (p[0] + p[1] + p[2] > 560) return true;
      }
    return false;
  }
};

TEST(StoryScreenshot, TheSavedSlotShowsItsDateAndTime) {
  TempDir data;
  ASSERT_EQ(std::system(gloamOver(data, "--headless --frames 2000" + input("story_new_game.json")).c_str()), 0);
  const std::filesystem::path shot = data.path() / "slots.png";
  ASSERT_EQ(std::system(gloamOver(data, "--screenshot " + shot.string() + " --at-frame 40" + input("story_open_slots.json")).c_str()), 0);
  const Shot image{Texture::load(shot, "slots.png")};
  EXPECT_TRUE(image.reddish(0, -150)) << "slot 2's delete button";
  EXPECT_TRUE(image.textInRow(0, 30, 120)) << "slot 2's date";
  EXPECT_TRUE(image.textInRow(0, -30, 120)) << "slot 2's time";
  for (float x : {-380.0f, 380.0f}) EXPECT_FALSE(image.reddish(x, -150)) << "a new-game block at " << x;
}

}  // namespace
}  // namespace gloam::test
