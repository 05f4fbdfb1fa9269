#pragma once
// What a stereo device asks of the renderer: where each eye sits in the head, which part of the
// window it draws into, and the lens correction to apply to each eye's picture.
#include <array>

#include "runtime/core/math.h"

namespace gloam {

enum class Eye { Left = 0, Right = 1 };

// A rectangle in fractions of the window, origin at the bottom left.
struct Viewport {
  float x = 0, y = 0, width = 1, height = 1;
};

// Radial barrel distortion that cancels a lens's pincushion: the lens shows a point at distance r
// from its centre (in units of the eye's half-height) as if at r * scale(r), so the renderer draws
// at r what belongs at r * scale(r), pulling the picture towards the centre.
struct LensDistortion {
  float k1 = 0, k2 = 0;
  bool enabled() const { return k1 != 0 || k2 != 0; }
  float scale(float r) const {
    float r2 = r * r;
    return 1 + k1 * r2 + k2 * r2 * r2;
  }
};

struct StereoView {
  // Metres between the pupils.
  float eyeSeparation = 0.064f;
  // Vertical field of view of each eye, degrees.
  float fieldOfView = 90;
  std::array<Viewport, 2> viewports{Viewport{0, 0, 0.5f, 1}, Viewport{0.5f, 0, 0.5f, 1}};
  LensDistortion distortion;

  // The eye's position in head space (x right).
  Vector3 eyeOffset(Eye eye) const { return Vector3(eye == Eye::Left ? -eyeSeparation / 2 : eyeSeparation / 2, 0, 0); }
  const Viewport& viewport(Eye eye) const { return viewports[static_cast<int>(eye)]; }
};

}  // namespace gloam
