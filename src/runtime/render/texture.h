#pragma once
// A picture for materials and widgets: RGBA pixels read from a PNG or JPEG file of the content
// ("textures/Door.png"), or made in code.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/math.h"
#include "runtime/render/gpu_device.h"

namespace gloam {

class Texture {
 public:
  Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name = "");
  virtual ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  // RGBA bytes, top row first; empty for render textures.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  Color pixel(int x, int y) const;
  virtual bool isRenderTexture() const { return false; }

  // Throws ContentError naming the file when it is not a readable PNG or JPEG.
  static std::shared_ptr<Texture> load(const std::filesystem::path& file, const std::string& displayName);
  // One white pixel, for materials and pictures without a texture.
  static const std::shared_ptr<Texture>& white();

  // Kept by the drawing backend.
  mutable GpuName gpu;

 protected:
  Texture(int width, int height, std::string name);
  int width_, height_;
  std::string name_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace gloam
