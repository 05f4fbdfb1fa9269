// The program's screenshot of the Sandbox under a real OpenGL window: the first room lit, with
// the reticle drawn at the centre of the view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "runtime/render/texture.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

struct Image {
  std::shared_ptr<Texture> texture;
  // 0..3, the sum of the channels.
  float brightness(int x, int y) const {
    const std::uint8_t* p = &texture->pixels()[(static_cast<std::size_t>(y) * texture->width() + x) * 4];
    return (p[0] + p[1] + p[2]) / 255.0f;
  }
  // Mean brightness of the pixels whose distance from (cx, cy) lies in [from, to).
  float ringMean(int cx, int cy, float from, float to) const {
    double sum = 0;
    int n = 0;
    for (int y = cy - static_cast<int>(to); y <= cy + static_cast<int>(to); ++y)
      for (int x = cx - static_cast<int>(to); x <= cx + static_cast<int>(to); ++x) {
        const float d = std::hypot(static_cast<float>(x - cx), static_cast<float>(y - cy));
        if (d < from || d >= to) continue;
        sum += brightness(x, y);
        ++n;
      }
    return static_cast<float>(sum / n);
  }
};

TEST(SandboxScreenshot, ShowsTheLitRoomWithTheReticleAtTheCentre) {
  TempDir data;
  const std::filesystem::path shot = data.path() / "shot.png";
  const std::string program = std::string(GLOAM_BINARY_DIR) + "/src/app/gloam";
  // Frame 240: the eyes open from 0.2 s to 1.2 s of real time, and the display may refresh more
  // than 60 times a second.
  const std::string command = "ALSOFT_DRIVERS=null " + program + " --scene Sandbox --screenshot " + shot.string() +
                              " --at-frame 240 --data-dir " + data.path().string() + " --log " +
                              (data.path() / "game.log").string() + " > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  ASSERT_TRUE(std::filesystem::exists(shot));

  Image image{Texture::load(shot, "shot.png")};
  const int w = image.texture->width(), h = image.texture->height();
  ASSERT_GT(w, 100);
  ASSERT_GT(h, 100);

  double sum = 0, squares = 0;
  for (int y = 0; y < h; y += 4)
    for (int x = 0; x < w; x += 4) {
      const float b = image.brightness(x, y);
      sum += b;
      squares += b * b;
    }
  const double n = static_cast<double>((h + 3) / 4) * ((w + 3) / 4);
  const double mean = sum / n;
  const double spread = std::sqrt(std::max(0.0, squares / n - mean * mean));
  EXPECT_GT(mean, 0.3) << "lit, not black";
  EXPECT_GT(spread, 0.05) << "walls, floor and ceiling differ";

  const float centre = image.ringMean(w / 2, h / 2, 0, 2.5f);
  const float around = image.ringMean(w / 2, h / 2, 12, 24);
  EXPECT_GT(centre, 2.2f) << "a near-white sight at the centre";
  EXPECT_GT(centre - around, 1.0f) << "centre " << centre << ", around " << around;
}

}  // namespace
}  // namespace gloam::test
