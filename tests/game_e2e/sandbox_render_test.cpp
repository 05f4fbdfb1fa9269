// The program's screenshot of the Sandbox under a real OpenGL window: the first room lit, with
// the reticle drawn at the centre of the view.
#include <gtest/gtest.h>

#include "support/screenshot.h"

namespace gloam::test {
namespace {

TEST(SandboxScreenshot, ShowsTheLitRoomWithTheReticleAtTheCentre) {
  TempDir data;
  // Frame 240: the eyes open from 0.2 s to 1.2 s of real time, and the display may refresh more
  // than 60 times a second.
  const Screenshot image = programScreenshot(data, "--scene Sandbox", 240);
  const int w = image.width(), h = image.height();
  ASSERT_GT(w, 100);
  ASSERT_GT(h, 100);

  const Screenshot::Spread lit = image.spread(&Screenshot::brightness);
  EXPECT_GT(lit.mean, 0.3) << "lit, not black";
  EXPECT_GT(lit.deviation, 0.05) << "walls, floor and ceiling differ";

  const float centre = image.ringMean(w / 2, h / 2, 0, 2.5f);
  const float around = image.ringMean(w / 2, h / 2, 12, 24);
  EXPECT_GT(centre, 2.2f) << "a near-white sight at the centre";
  EXPECT_GT(centre - around, 1.0f) << "centre " << centre << ", around " << around;
}

}  // namespace
}  // namespace gloam::test
