#pragma once
// What every kind of renderer answers alike, so that the game's fades, tints and switches reach
// meshes and flat pictures the same way: whether it draws (enabled) and the colour it draws with.
#include "runtime/core/component.h"
#include "runtime/core/math.h"

namespace gloam {

class Renderer : public Component {
 public:
  // A mesh's material colour (its own copy once changed), a picture's colour.
  virtual Color materialColor() const = 0;
  // Changes this renderer alone: a mesh renderer takes its own copy of the material first.
  virtual void setMaterialColor(Color c) = 0;
  // Keeps the red, green and blue.
  void setAlpha(float a) { setMaterialColor(materialColor().withAlpha(a)); }
};

}  // namespace gloam
