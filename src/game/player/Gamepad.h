#pragma once
// The interactive gamepad set-up of the main menu: asks for up, left, down, right, the action
// and the run button in turn, tells a stick from buttons, and records the mapping into the
// settings. A button counts when it is released, and never twice in a row.
#include <memory>
#include <string>

#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"
#include "runtime/core/sequence.h"
#include "runtime/input/key.h"

namespace gloam {

class Picture;
class Text;
class Texture;

class Gamepad : public Behaviour {
 public:
  std::string xAxis;
  std::string yAxis;
  bool invertXAxis = false;
  bool invertYAxis = false;
  Key btnUp = Key::None;
  Key btnDown = Key::None;
  Key btnLeft = Key::None;
  Key btnRight = Key::None;
  Key btnFire = Key::None;
  Key btnJump = Key::None;
  bool useAxis = false;
  float deadZone = 0.1f;
  Key actualbtn = Key::None;
  Key lastbtn = Key::None;
  bool pressed = false;
  float axis = 0;
  bool connected = false;
  Ref<Text> description;
  Ref<Picture> gamepadImage;
  std::shared_ptr<Texture> img1, img2, img3, img4, img5, img6;

  Sequence ConnectionWatch();
  Sequence Configure();

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  void prompt(const char* text, const std::shared_ptr<Texture>& picture);
  // A released button other than the last one accepted; it becomes the last one.
  bool acceptButton(Key& into);
  bool stickCentred() const;
  void detectForwardAxis(float v, float h);
  void detectSidewaysAxis(float v, float h);
  void takeStick();
  Sequence nextStep(const char* text, const std::shared_ptr<Texture>& picture);
  Sequence awaitButton(Key& into);
  void storeIntoSettings() const;
  void reportDone();
};

}  // namespace gloam
