// The ambience and music loops of the places: each reads through the game's own Ogg reader as a
// mono 22050 Hz loop of 10 to 30 s that is heard (not silent, not clipped) and whose end runs on
// into its start without a click or a jump in loudness.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "runtime/audio/audio_clip.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

struct PlaceSound {
  const char* kind;  // "ambience" or "music"
  const char* place;
};

double rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t count) {
  double sum = 0;
  for (std::size_t i = from; i < from + count; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(count));
}

class PlaceLoop : public ::testing::TestWithParam<PlaceSound> {};

TEST_P(PlaceLoop, LoopsWithoutAClickAtAPlayableLevel) {
  const PlaceSound& p = GetParam();
  const auto clip = AudioClip::load(projectContent() / "sounds" / p.kind / (std::string(p.place) + ".ogg"));
  EXPECT_EQ(clip->channels, 1);
  EXPECT_EQ(clip->sampleRate, 22050);
  EXPECT_GE(clip->length(), 10.0f);
  EXPECT_LE(clip->length(), 30.0f);
  const std::vector<std::int16_t>& s = clip->samples;
  ASSERT_GT(s.size(), 22050u);

  std::vector<int> steps;
  for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
  std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100), steps.end());
  const int p99 = steps[steps.size() * 99 / 100];
  // Across the join the wave steps as it does anywhere else; a tone cut mid-cycle or a noise bed
  // that does not wrap jumps by far more.
  EXPECT_LE(std::abs(s.back() - s.front()), 3 * p99) << "the end does not run on into the start";
  // Nor does the loudness jump: the last and the first 50 ms are within a factor of two.
  const std::size_t edge = 22050 / 20;
  const double end = rms(s, s.size() - edge, edge), start = rms(s, 0, edge);
  EXPECT_LT(std::max(end, start) / std::max(std::min(end, start), 1.0), 2.0) << "end " << end << ", start " << start;

  const double level = rms(s, 0, s.size());
  EXPECT_GT(level, 0.02 * 32767) << "too quiet to hear";
  const auto [low, high] = std::minmax_element(s.begin(), s.end());
  EXPECT_LT(std::max(-static_cast<int>(*low), static_cast<int>(*high)), 32000) << "clipped";
}

std::vector<PlaceSound> placeSounds() {
  std::vector<PlaceSound> all;
  for (const char* kind : {"ambience", "music"})
    for (const char* place : {"house", "wood", "hospital", "lake", "school", "lighthouse", "menu", "end"})
      all.push_back({kind, place});
  return all;
}

INSTANTIATE_TEST_SUITE_P(Places, PlaceLoop, ::testing::ValuesIn(placeSounds()),
                         [](const ::testing::TestParamInfo<PlaceSound>& info) {
                           return std::string(info.param.kind) + "_" + info.param.place;
                         });

}  // namespace
}  // namespace gloam::test
