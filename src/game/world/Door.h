#pragma once
// A simple stand-alone door swung open and shut with the E key while the level content says the
// player is in range.
#include <memory>

#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"

namespace gloam {

class AudioClip;

class Door : public Behaviour {
 public:
  enum class rotOrient { Y_Axis_Up = 0, Z_Axis_Up = 1 };

  rotOrient rotationOrientation = rotOrient::Y_Axis_Up;
  float doorOpenAngle = 90;
  float doorClosedAngle = 0;
  float speed = 10;
  std::shared_ptr<AudioClip> doorOpenSound;
  std::shared_ptr<AudioClip> doorCloseSound;
  bool playerInRange = false;

  bool isOpen() const { return doorStatus; }

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  Quaternion rotationAt(float angle) const;
  Sequence swing(Quaternion target);

  bool doorStatus = false;
  Quaternion doorOpen;
  Quaternion doorClosed;
};

}  // namespace gloam
