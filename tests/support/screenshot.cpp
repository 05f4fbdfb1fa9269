/*
 * Reads pictures back for measurement and runs the program to take one. The measurements reach the
 * bytes through pixel(), which checks no bounds, so coordinates must lie inside the picture.
 */
#include "support/screenshot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace gloam::test {

namespace {
// Four bytes per pixel, row after row: at a width of 100, pixel (2, 1) starts at byte (1 * 100 +
// 2) * 4 = 408.
const std::uint8_t* pixel(const Texture& t, int x, int y) {
  return &t.pixels()[(static_cast<std::size_t>(y) * t.width() + x) * 4];
}
}  // namespace

Screenshot Screenshot::load(const std::filesystem::path& file) { return {Texture::load(file, file.filename().string())}; }

float Screenshot::brightness(int x, int y) const {
  const std::uint8_t* p = pixel(*texture, x, y);
  return (p[0] + p[1] + p[2]) / 255.0f;
}

float Screenshot::luminance(int x, int y) const {
  const std::uint8_t* p = pixel(*texture, x, y);
  return (0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]) / 255.0f;
}

// The ring must lie inside the picture and cover at least one pixel; with none, 0 / 0 gives NaN.
float Screenshot::ringMean(int cx, int cy, float from, float to) const {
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

Screenshot::Spread Screenshot::spread(float (Screenshot::*measure)(int, int) const, int step) const {
  std::vector<double> values;
  for (int y = 0; y < height(); y += step)
    for (int x = 0; x < width(); x += step) values.push_back((this->*measure)(x, y));
  double sum = 0, squares = 0;
  for (double v : values) {
    sum += v;
    squares += v * v;
  }
  const double n = static_cast<double>(values.size());
  const double mean = sum / n;
  // Of 100 values this is index 90, which leaves ten values from there to the end once nth_element
  // has placed it.
  const auto tenth = values.begin() + static_cast<std::ptrdiff_t>(values.size() * 9 / 10);
  std::nth_element(values.begin(), tenth, values.end());
  // Rounding can take the variance of an even picture just below zero, and its root would be NaN.
  return {mean, std::sqrt(std::max(0.0, squares / n - mean * mean)), *tenth};
}

Screenshot programScreenshot(const TempDir& data, const std::string& args, int atFrame) {
  const std::filesystem::path shot = data.path() / "shot.png";
  // The null driver lets OpenAL Soft run without a sound device. The string goes through the
  // shell, which splits args at spaces.
  const std::string command = "ALSOFT_DRIVERS=null " + std::string(GLOAM_BINARY_DIR) + "/src/app/gloam " + args +
                              " --screenshot " + shot.string() + " --at-frame " + std::to_string(atFrame) +
                              " --data-dir " + data.path().string() + " --log " + (data.path() / "game.log").string() +
                              " > /dev/null 2>&1";
  if (std::system(command.c_str()) != 0 || !std::filesystem::exists(shot)) throw std::runtime_error("no screenshot from " + command);
  return Screenshot::load(shot);
}

}  // namespace gloam::test
