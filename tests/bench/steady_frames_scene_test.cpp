// Standing at the start of each story scene, headless, once every first use is past (the eyes
// open, sounds start, filters make their textures), a frame takes nothing from the heap: what a
// steady frame allocates, a long play pays for sixty times a second.
#include <gtest/gtest.h>

#include "support/alloc_counter.h"
#include "support/case_name.h"
#include "support/story_scenes.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

class SteadyFrame : public ::testing::TestWithParam<StoryScene> {};

TEST_P(SteadyFrame, AllocatesNothing) {
  TestWorld w;
  w->loadSceneNow(GetParam().name);
  w.frames(600);
  const std::uint64_t before = bench::allocationCount();
  w.frames(60);
  EXPECT_EQ(bench::allocationCount() - before, 0u) << "heap allocations in 60 steady frames";
}

INSTANTIATE_TEST_SUITE_P(Story, SteadyFrame, ::testing::ValuesIn(storyScenes()),
                         [](const ::testing::TestParamInfo<StoryScene>& info) { return caseName(info.param.name); });

}  // namespace
}  // namespace gloam::test
