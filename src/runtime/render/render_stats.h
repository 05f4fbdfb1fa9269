#pragma once
// What the last frame drew.
#include <cstdint>

namespace gloam {

struct RenderStats {
  int drawCalls = 0;
  // Draws into shadow maps, apart from the scene's: a headless run has no maps.
  int shadowDrawCalls = 0;
  // Draws of the depth pre-pass, apart from the scene's: a headless run has none.
  int depthDrawCalls = 0;
  std::int64_t triangles = 0;
  int camerasRendered = 0;
  // Eye views of a stereo main camera (two a frame while XR renders, else none).
  int eyesRendered = 0;
  int blits = 0;
  std::int64_t frames = 0;
  // Pixels the scene's renderers shaded (each time one was drawn over), while the renderer counts
  // them: what overdraw costs a rasteriser that shades on the processor.
  std::int64_t litPixels = 0;
  // Each of those pixels times the lights its program computes: what the lights cost.
  std::int64_t pixelLights = 0;
};

}  // namespace gloam
