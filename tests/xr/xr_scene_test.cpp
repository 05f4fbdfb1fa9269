// The device switch, the head pose on the main camera, the stereo view and the screen faders in a
// headless world.
#include <gtest/gtest.h>

#include "runtime/content/registry.h"
#include "runtime/core/log.h"
#include "runtime/input/input_system.h"
#include "runtime/xr/screen_fader.h"
#include "runtime/xr/xr.h"
#include "runtime/xr/xr_system.h"
#include "support/test_world.h"

namespace gloam::test {

// The game's device switch sequence: ask, wait a frame, set XR rendering, log, wait a frame.
class DeviceSwitcher : public Behaviour {
 public:
  std::string device;
  bool vr = false;
  std::vector<std::string> seen;

  Sequence Switch() {
    if (XR::loadedDeviceName() != device) {
      XR::loadDevice(device);
      seen.push_back(XR::loadedDeviceName());
      co_await nextFrame();
      seen.push_back(XR::loadedDeviceName());
      XR::setEnabled(vr);
      Log::write("Loaded " + device);
      co_await nextFrame();
    }
    co_await nextFrame();
  }

 protected:
  void onStart() override { startSequence(Switch()); }
};
GLOAM_REGISTER(DeviceSwitcher) { type.base<Behaviour>(); }

namespace {

class XRScene : public ::testing::Test {
 protected:
  XRSystem& xr() { return *w->system<XRSystem>(); }
  InputSystem& input() { return *w->system<InputSystem>(); }
  DeviceSwitcher* switchTo(const std::string& device, bool vr) {
    auto* s = w->createObject("switch " + device)->addComponent<DeviceSwitcher>();
    s->device = device;
    s->vr = vr;
    return s;
  }
  TestWorld w;
};

TEST_F(XRScene, ADeviceLoadsInTheFrameAfterTheRequest) {
  EXPECT_EQ(XR::loadedDeviceName(), "");
  EXPECT_FALSE(XR::isDeviceActive());
  auto* s = switchTo("cardboard", true);
  w.frames(3);
  EXPECT_EQ(s->seen, (std::vector<std::string>{"", "cardboard"}));
  EXPECT_TRUE(XR::isDeviceActive());
  EXPECT_TRUE(XR::enabled());
  EXPECT_TRUE(w.log.contains("Loaded cardboard"));
  // Back to no device: the touchscreen game.
  auto* off = switchTo("", false);
  w.frames(3);
  EXPECT_EQ(off->seen, (std::vector<std::string>{"cardboard", ""}));
  EXPECT_FALSE(XR::isDeviceActive());
  EXPECT_FALSE(XR::enabled());
  EXPECT_EQ(xr().stereoView(), nullptr);
}

TEST_F(XRScene, AskingForTheLoadedDeviceChangesNothing) {
  xr().loadDevice("oculus");
  w.frames(1);
  XRDevice* loaded = xr().device();
  xr().setEnabled(false);
  xr().loadDevice("oculus");
  w.frames(2);
  EXPECT_EQ(xr().device(), loaded);
  EXPECT_FALSE(xr().enabled());
  // A request for the loaded device also withdraws an earlier one in the same frame.
  xr().loadDevice("cardboard");
  xr().loadDevice("oculus");
  w.frames(1);
  EXPECT_EQ(xr().device(), loaded);
  // The game's sequence logs nothing when the device is already there.
  auto* s = switchTo("oculus", true);
  w.frames(3);
  EXPECT_TRUE(s->seen.empty());
  EXPECT_FALSE(xr().enabled());
}

TEST_F(XRScene, AnUnknownDeviceIsLoggedAndIgnored) {
  xr().loadDevice("holodeck");
  w.frames(1);
  EXPECT_EQ(xr().loadedDeviceName(), "");
  EXPECT_TRUE(w.log.contains("XR device holodeck is not known; the device stays none"));
}

TEST_F(XRScene, StereoViewOnlyWhileXRRenders) {
  xr().loadDevice("cardboard");
  w.frames(1);
  EXPECT_EQ(xr().stereoView(), nullptr);
  xr().setEnabled(true);
  const StereoView* view = xr().stereoView();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->distortion.enabled());
  EXPECT_FLOAT_EQ(view->eyeOffset(Eye::Left).x, -0.032f);
  EXPECT_FLOAT_EQ(view->viewport(Eye::Right).x, 0.5f);
  EXPECT_FLOAT_EQ(view->viewport(Eye::Right).width, 0.5f);
  EXPECT_GT(view->distortion.scale(1), 1.5f);
  EXPECT_EQ(xr().controller(), nullptr);
  xr().loadDevice("oculus");
  w.frames(1);
  EXPECT_FALSE(xr().stereoView()->distortion.enabled());
  EXPECT_NE(XR::controller(), nullptr);
}

TEST_F(XRScene, TheHeadTurnsTheMainCamera) {
  SceneObject* rig = w->createObject("Head");
  SceneObject* camera = w->createObject("Camera");
  camera->setTag("MainCamera");
  camera->setParent(rig, false);
  rig->setLocalEulerAngles({0, 30, 0});
  xr().loadDevice("oculus");
  xr().setEnabled(true);
  input().setScriptedHead(Quaternion::euler(20, 10, 0));
  w.frames(1);
  EXPECT_NEAR(camera->localEulerAngles().x, 20, 1e-3);
  EXPECT_NEAR(camera->eulerAngles().y, 40, 1e-3);
  // Released: the mouse carries on from there; 50 pixels right is 5 units, 10 degrees.
  input().setScriptedHead(std::nullopt);
  input().reportPointer({0, 0}, {50, 0});
  w.frames(1);
  EXPECT_NEAR(camera->localEulerAngles().y, 20, 1e-3);
  EXPECT_NEAR(camera->localEulerAngles().x, 20, 1e-3);
  // XR rendering off: the camera is left alone.
  xr().setEnabled(false);
  input().reportPointer({0, 0}, {50, 0});
  w.frames(1);
  EXPECT_NEAR(camera->localEulerAngles().y, 20, 1e-3);
}

TEST_F(XRScene, ThePhoneViewerFollowsTheGyroscope) {
  xr().loadDevice("cardboard");
  w.frames(1);
  input().setGyroRate(Vector3(0, 90, 0));
  w.frames(60);
  EXPECT_NEAR(xr().headPose().rotation.eulerAngles().y, 90, 0.01);
  // The mouse does not turn a head that a gyroscope drives.
  input().reportPointer({0, 0}, {500, 0});
  input().setGyroRate(Vector3());
  w.frames(1);
  EXPECT_NEAR(xr().headPose().rotation.eulerAngles().y, 90, 0.01);
}

TEST_F(XRScene, FadersFadeOverTheirTimeInRealTime) {
  auto* fader = w->createObject("Camera")->addComponent<ScreenFader>();
  fader->fadeTime = 1;
  EXPECT_FLOAT_EQ(fader->alpha(), 1);  // opens from black
  EXPECT_FALSE(fader->isOpen());
  w->clock().timeScale = 0.000001f;  // a paused game still fades
  w.frames(30);
  EXPECT_NEAR(fader->alpha(), 0.5f, 1e-4);
  EXPECT_TRUE(fader->isFading());
  w.frames(30);
  EXPECT_FLOAT_EQ(fader->alpha(), 0);
  EXPECT_TRUE(fader->isOpen());
  fader->setFadeTime(0.1f);
  fader->fadeOut();
  EXPECT_FALSE(fader->isOpen());
  w.frames(3);
  EXPECT_NEAR(fader->alpha(), 0.5f, 1e-4);
  // Reversed half way: back from where it is, not from black.
  fader->fadeIn();
  w.frames(1);
  EXPECT_NEAR(fader->alpha(), 1 / 3.0f, 1e-4);
  EXPECT_EQ(xr().faders(), std::vector<ScreenFader*>{fader});
  fader->setEnabled(false);
  EXPECT_TRUE(xr().faders().empty());
}

TEST_F(XRScene, FadersComeFromContentWithTheirFields) {
  w.load({{"objects",
           {{{"name", "Camera"},
             {"components", {{{"type", "ScreenFader"}, {"fields", {{"fadeTime", 0.5}, {"fadeOnStart", false}}}}}}}}}});
  auto* fader = w->find("Camera")->getComponent<ScreenFader>();
  ASSERT_NE(fader, nullptr);
  EXPECT_FLOAT_EQ(fader->fadeTime, 0.5f);
  EXPECT_TRUE(fader->isOpen());
  ASSERT_TRUE(invokeMethod(*w->find("Camera"), "ScreenFader", "FadeOut", EventArg{}));
  w.frames(15);
  EXPECT_FLOAT_EQ(fader->alpha(), 0.5f);
}

}  // namespace
}  // namespace gloam::test
