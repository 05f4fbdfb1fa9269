// Real OpenGL under Xvfb: the main camera drawn once per eye, through the viewer's lenses, and
// the screen faders laid over it.
#include <gtest/gtest.h>

#include "gl_scene.h"
#include "runtime/xr/screen_fader.h"
#include "runtime/xr/xr_system.h"

namespace gloam {
namespace {

class Stereo : public test::GlScene {
 protected:
  void useDevice(const char* name) {
    XRSystem& xr = *world_->system<XRSystem>();
    xr.loadDevice(name);
    xr.setEnabled(true);
  }

  // The mean column of the bright pixels of the middle row within [from, to), or -1 for none.
  float brightCentre(int from, int to) {
    std::vector<std::uint8_t> pixels = renderer_->screenImage().readPixels();
    int width = renderer_->screenImage().width(), row = renderer_->screenImage().height() / 2;
    float sum = 0;
    int count = 0;
    for (int x = from; x < to; ++x)
      if (pixels[(static_cast<std::size_t>(row) * width + x) * 4] > 128) {
        sum += static_cast<float>(x);
        ++count;
      }
    return count ? sum / static_cast<float>(count) : -1;
  }

  // A small white box close ahead, where the eyes see it apart.
  void boxAhead() { box({0, 0, 0.4f}, Color::white(), "Unlit/Color")->object()->setLocalScale({0.04f, 0.04f, 0.04f}); }
};

TEST_F(Stereo, WithoutXRTheObjectAheadShowsOnceAtTheCentre) {
  boxAhead();
  frame();
  EXPECT_NEAR(brightCentre(0, 160), 80, 1);
  EXPECT_EQ(brightCentre(0, 65), -1);
  EXPECT_EQ(brightCentre(95, 160), -1);
  EXPECT_EQ(renderer_->stats().eyesRendered, 0);
}

TEST_F(Stereo, EachEyeSeesTheObjectAheadInItsHalfShiftedTowardsTheOther) {
  boxAhead();
  for (const char* device : {"cardboard", "oculus"}) {
    useDevice(device);
    frame();
    EXPECT_EQ(renderer_->stats().eyesRendered, 2) << device;
    float left = brightCentre(0, 80), right = brightCentre(80, 160);
    // The left eye sits left of the object, so it sees it right of its centre, and the other way.
    EXPECT_GT(left, 40 + 1.5f) << device;
    EXPECT_LT(left, 60) << device;
    EXPECT_LT(right, 120 - 1.5f) << device;
    EXPECT_GT(right, 100) << device;
    EXPECT_NEAR(left - 40, 120 - right, 1) << device;
  }
}

TEST_F(Stereo, TheLensDistortionPinchesTheCornersOfEachHalf) {
  camera_->clearColor = Color::white();
  struct Point {
    int x, y;
  } corners[] = {{2, 2}, {77, 117}, {82, 2}, {157, 117}}, centres[] = {{40, 60}, {120, 60}};
  useDevice("oculus");
  frame();
  for (Point p : corners) EXPECT_GT(pixel(p.x, p.y).r, 0.95f) << "undistorted " << p.x << "," << p.y;
  useDevice("cardboard");
  frame();
  for (Point p : corners) EXPECT_LT(pixel(p.x, p.y).r, 0.05f) << "distorted " << p.x << "," << p.y;
  for (Point p : centres) EXPECT_GT(pixel(p.x, p.y).r, 0.95f) << "distorted " << p.x << "," << p.y;
}

TEST_F(Stereo, AScreenFaderLaysItsColourOverTheCameraAtItsAlpha) {
  camera_->clearColor = Color(0, 0, 1, 1);
  for (bool xr : {false, true}) {
    if (xr) useDevice("cardboard");
    auto* fader = camera_->object()->addComponent<ScreenFader>();
    fader->fadeColor = Color::red();
    fader->fadeOut();
    frame();
    for (int x : {2, 40, 80, 157}) {
      Color c = pixel(x, 60);
      EXPECT_GT(c.r, 0.95f) << "closed, xr " << xr << " x " << x;
      EXPECT_LT(c.b, 0.05f) << "closed, xr " << xr << " x " << x;
    }
    // Half a fade of two frames opens it half way, then all the way.
    fader->setFadeTime(2.0f / 60);
    fader->fadeIn();
    frame();
    EXPECT_NEAR(pixel(40, 60).r, 0.5f, 0.03f) << "xr " << xr;
    EXPECT_NEAR(pixel(40, 60).b, 0.5f, 0.03f) << "xr " << xr;
    frame();
    EXPECT_LT(pixel(40, 60).r, 0.02f) << "xr " << xr;
    EXPECT_GT(pixel(40, 60).b, 0.95f) << "xr " << xr;
    world_->destroy(fader);
    frame();
  }
}

}  // namespace
}  // namespace gloam
