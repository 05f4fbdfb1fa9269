#pragma once
// A coloured, textured quad that the interface widgets hand to the renderer each frame: in
// screen pixels (origin bottom left) for screen canvases, or in world units for world canvases
// and 3D text.
#include "runtime/core/math.h"

namespace gloam {

class Texture;

struct UiQuad {
  // Bottom left, top left, top right, bottom right.
  Vector3 corners[4];
  Vector2 uvMin{0, 0}, uvMax{1, 1};
  Color color = Color::white();
  const Texture* texture = nullptr;  // null: plain colour
  // The texture holds coverage in its red channel (glyphs), not a picture.
  bool coverage = false;
  int layer = 0;
};

}  // namespace gloam
