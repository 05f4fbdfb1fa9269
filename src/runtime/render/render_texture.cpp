/*
 * Handles the GPU side of an image that is drawn into. Teardown gives back the framebuffer and
 * depth buffer, then the base destructor sees to its own texture name. Mipmaps and pixel reads go
 * through the current device, and without one reads come back empty.
 */
#include "runtime/render/render_texture.h"

#include <algorithm>

namespace gloam {

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format, bool mipmaps,
                             std::string name)
    : Texture(std::max(width, 1), std::max(height, 1), std::move(name)),
      depthBits_(depthBits),
      format_(format),
      mipmaps_(mipmaps) {}

RenderTexture::~RenderTexture() { releaseGpu(); }

void RenderTexture::releaseGpu() {
  GpuDevice* device = GpuDevice::current();
  // GPU names belong to one context; those of another are forgotten below without a device call.
  if (device && framebuffer.validIn(device->contextId())) device->releaseRenderTarget(framebuffer.name, depthBuffer);
  framebuffer = {};
  depthBuffer = 0;
}

void RenderTexture::resize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

void RenderTexture::generateMips() {
  if (!mipmaps_) return;
  ++mipGenerations_;
  if (GpuDevice* device = GpuDevice::current()) device->generateMips(*this);
}

std::vector<std::uint8_t> RenderTexture::readPixels() {
  std::vector<std::uint8_t> out;
  if (GpuDevice* device = GpuDevice::current()) device->readPixels(*this, out);
  return out;
}

Color RenderTexture::readPixel(int x, int y) {
  std::vector<std::uint8_t> all = readPixels();
  if (all.empty()) return Color::clear();
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  // Four bytes a pixel: at width 4, x 2 and y 1 start at byte 24.
  const std::uint8_t* p = &all[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace gloam
