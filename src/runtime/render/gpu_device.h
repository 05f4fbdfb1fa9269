#pragma once
// What assets need from the drawing backend while one is running: GPU copies of textures are
// made lazily by the backend, and requests that act at once (mipmaps, reading pixels) go through
// here. Without a backend (headless) the assets only keep their state.
#include <cstdint>
#include <vector>

namespace gloam {

class RenderTexture;

class GpuDevice {
 public:
  virtual ~GpuDevice() = default;
  // The backend that owns the current OpenGL context, or null when nothing draws.
  static GpuDevice* current();
  // A number that changes with every context, so that names made under an old one are remade.
  virtual std::uint32_t contextId() const = 0;
  virtual void generateMips(RenderTexture& texture) = 0;
  // RGBA bytes, bottom row first.
  virtual void readPixels(RenderTexture& texture, std::vector<std::uint8_t>& out) = 0;
  virtual void releaseTexture(unsigned name) = 0;
  virtual void releaseRenderTarget(unsigned framebuffer, unsigned depth) = 0;
  virtual void releaseBuffers(unsigned vertexArray, unsigned vertexBuffer, unsigned indexBuffer) = 0;

 protected:
  static void setCurrent(GpuDevice* device);
};

// A GPU name together with the context it belongs to.
struct GpuName {
  unsigned name = 0;
  std::uint32_t context = 0;
  bool validIn(std::uint32_t ctx) const { return name != 0 && context == ctx; }
};

}  // namespace gloam
