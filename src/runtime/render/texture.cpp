#include "runtime/render/texture.h"

#include <stb_image.h>

#include <algorithm>

#include "runtime/content/assets.h"
#include "runtime/core/content_error.h"

namespace gloam {

Texture::Texture(int width, int height, std::string name) : width_(width), height_(height), name_(std::move(name)) {}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
    : width_(width), height_(height), name_(std::move(name)), pixels_(std::move(rgba)) {
  pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4, 255);
}

Texture::~Texture() {
  GpuDevice* device = GpuDevice::current();
  if (device && gpu.validIn(device->contextId())) device->releaseTexture(gpu.name);
}

Color Texture::pixel(int x, int y) const {
  if (pixels_.empty()) return Color::clear();
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

std::shared_ptr<Texture> Texture::load(const std::filesystem::path& file, const std::string& displayName) {
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
  if (!data) throw ContentError(file.string(), "", std::string("not a readable PNG or JPEG picture: ") + stbi_failure_reason());
  std::vector<std::uint8_t> rgba(data, data + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(data);
  return std::make_shared<Texture>(w, h, std::move(rgba), displayName);
}

const std::shared_ptr<Texture>& Texture::white() {
  static const std::shared_ptr<Texture> t = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255}, "white");
  return t;
}

namespace {
const bool textureLoader = AssetLoaders::add<Texture>(
    [](const std::filesystem::path& file, const std::string& path) { return Texture::load(file, path); });
}

}  // namespace gloam
