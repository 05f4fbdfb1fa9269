#pragma once
// A screenshot read back for render and end-to-end tests: brightness of a pixel, the mean of a
// ring around a point (a reticle against what lies behind it) and the spread over the picture.
#include <filesystem>
#include <memory>
#include <string>

#include "runtime/render/texture.h"
#include "support/test_world.h"

namespace gloam::test {

struct Screenshot {
  std::shared_ptr<Texture> texture;

  static Screenshot load(const std::filesystem::path& file);
  int width() const { return texture->width(); }
  int height() const { return texture->height(); }
  // 0..3, the sum of the channels.
  float brightness(int x, int y) const;
  // 0..1, the luma of the stored (gamma-encoded) values by the Rec. 709 weights.
  float luminance(int x, int y) const;
  // Mean brightness of the pixels whose distance from (cx, cy) lies in [from, to).
  float ringMean(int cx, int cy, float from, float to) const;

  struct Spread {
    // `brightestTenth`: the value that a tenth of the pixels reach or pass.
    double mean = 0, deviation = 0, brightestTenth = 0;
  };
  // Over every `step`-th pixel of every `step`-th row.
  Spread spread(float (Screenshot::*measure)(int, int) const, int step = 4) const;
};

// Runs the program in a window (under Xvfb) over the data folder with the arguments and reads back
// its screenshot of that frame; throws, naming the command, when no picture comes of it.
Screenshot programScreenshot(const TempDir& data, const std::string& args, int atFrame);

}  // namespace gloam::test
