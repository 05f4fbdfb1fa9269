#pragma once
// The screen fader of a headset camera: fades the camera's view to black and back over a time.
// It sits on the camera's object; the renderer draws the camera's picture with fadeColor laid
// over it at alpha() (XRSystem::faders() lists the live ones). Fades run on real time, so a
// paused game (time scale near 0) still fades.
#include "runtime/core/component.h"
#include "runtime/core/math.h"

namespace gloam {

class XRSystem;

class ScreenFader : public Component {
 public:
  // Seconds for a whole fade, black to clear or back.
  float fadeTime = 2.0f;
  // The view opens from black when the fader comes to life, as a headset's view does.
  bool fadeOnStart = true;
  Color fadeColor = Color::black();

  // Towards a clear view / towards black, from wherever the fade is now.
  void fadeIn() { target_ = 0; }
  void fadeOut() { target_ = 1; }
  void setFadeTime(float seconds) { fadeTime = seconds; }
  // Black (or clear) at once and staying so until told to fade, also when the fader is yet to come
  // to life (it then does not open by itself).
  void cutTo(bool black) {
    fadeOnStart = false;
    alpha_ = target_ = black ? 1.0f : 0.0f;
  }

  // 0 clear .. 1 black.
  float alpha() const { return alpha_; }
  bool isFading() const { return alpha_ != target_; }
  // Fully open and not about to fade.
  bool isOpen() const { return alpha_ == 0 && target_ == 0; }

  // Called once a frame by the XR facility.
  void advance(float realDelta);

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  float alpha_ = 0, target_ = 0;
  XRSystem* xr_ = nullptr;
};

}  // namespace gloam
