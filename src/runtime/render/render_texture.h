#pragma once
// A texture that cameras and full-screen passes draw into, with an optional depth buffer and
// mipmaps that are made only when asked for.
#include <cstdint>
#include <vector>

#include "runtime/render/texture.h"

namespace gloam {

enum class RenderTextureFormat { RGBA8, RGBA16F };

class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height, int depthBits = 24, RenderTextureFormat format = RenderTextureFormat::RGBA8,
                bool mipmaps = false, std::string name = "");
  ~RenderTexture() override;
  bool isRenderTexture() const override { return true; }

  int depthBits() const { return depthBits_; }
  RenderTextureFormat format() const { return format_; }
  bool useMipmaps() const { return mipmaps_; }
  // Changes the size; the GPU copy is remade on next use.
  void resize(int width, int height);
  // Builds the mipmap chain from the current image (only with useMipmaps).
  void generateMips();
  int mipGenerations() const { return mipGenerations_; }
  // The image as RGBA bytes, bottom row first; empty when nothing draws (headless).
  std::vector<std::uint8_t> readPixels();
  // The pixel at x, y counted from the bottom left, from the GPU image; clear when headless.
  Color readPixel(int x, int y);

  // Kept by the drawing backend.
  mutable GpuName framebuffer;
  mutable unsigned depthBuffer = 0;
  mutable int gpuWidth = 0, gpuHeight = 0;

 private:
  void releaseGpu();
  int depthBits_;
  RenderTextureFormat format_;
  bool mipmaps_;
  int mipGenerations_ = 0;
};

}  // namespace gloam
