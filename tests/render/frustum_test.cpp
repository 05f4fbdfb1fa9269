// The view volume of a camera at the origin looking along +z (60 degrees vertical, 4:3, near 0.3,
// far 100): which boxes it may show, by where they lie.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "runtime/render/frustum.h"
#include "support/case_name.h"

namespace gloam {
namespace {

struct BoxCase {
  const char* name;
  WorldBounds box;
  bool shows;
};

class FrustumBoxes : public ::testing::TestWithParam<BoxCase> {};

TEST_P(FrustumBoxes, ShowsWhatReachesIntoTheViewAndNothingWhollyOutside) {
  const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(60.0f), 4.0f / 3.0f, 0.3f, 100.0f);
  const Frustum frustum(projection);
  EXPECT_EQ(frustum.mayShow(GetParam().box), GetParam().shows);
}

// At 9 to 11 m ahead the view reaches 5.2 to 6.4 m up and down and 6.9 to 8.5 m to each side.
INSTANTIATE_TEST_SUITE_P(
    View, FrustumBoxes,
    ::testing::Values(BoxCase{"ahead", {{-1, -1, 9}, {1, 1, 11}}, true},
                      BoxCase{"behind the camera", {{-1, -1, -11}, {1, 1, -9}}, false},
                      BoxCase{"around the camera", {{-1, -1, -1}, {1, 1, 1}}, true},
                      BoxCase{"beyond the far plane", {{-1, -1, 101}, {1, 1, 103}}, false},
                      BoxCase{"nearer than the near plane", {{-0.1f, -0.1f, 0.05f}, {0.1f, 0.1f, 0.2f}}, false},
                      BoxCase{"wholly to the left", {{-12, -1, 9}, {-10, 1, 11}}, false},
                      BoxCase{"across the left edge", {{-8.5f, -1, 9}, {-7, 1, 11}}, true},
                      BoxCase{"wholly to the right", {{10, -1, 9}, {12, 1, 11}}, false},
                      BoxCase{"wholly above", {{-1, 6.5f, 9}, {1, 8, 11}}, false},
                      BoxCase{"across the bottom edge", {{-1, -7, 9}, {1, -5, 11}}, true},
                      BoxCase{"a floor under the whole view", {{-50, -2, -50}, {50, -1.9f, 50}}, true}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return test::caseName(info.param.name); });

}  // namespace
}  // namespace gloam
