/*
 * Holds RGBA pixels in memory and decodes PNG and JPEG files into them. Loading goes from cheap
 * checks to costly ones: capped read, leading bytes against the file extension, PNG chunk lengths,
 * the size from the header, and only then the full decode. Each failed check throws a ContentError
 * naming the file. The GPU copy is tracked by a name that the destructor gives back if its context
 * is still the current one.
 */
#include "runtime/render/texture.h"

#include <stb_image.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "runtime/content/assets.h"
#include "runtime/core/content_error.h"
#include "runtime/core/size_caps.h"

namespace gloam {

Texture::Texture(int width, int height, std::string name) : width_(width), height_(height), name_(std::move(name)) {}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
    : width_(width), height_(height), name_(std::move(name)), pixels_(std::move(rgba)) {
  // Makes the buffer match the size exactly: 2 x 2 needs 16 bytes, so 12 given bytes gain one
  // opaque white pixel, and extra bytes are cut off. pixel() relies on this for its indexing.
  pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4, 255);
}

Texture::~Texture() {
  GpuDevice* device = GpuDevice::current();
  if (device && gpu.validIn(device->contextId())) device->releaseTexture(gpu.name);
}

Color Texture::pixel(int x, int y) const {
  // Textures built without pixel data, such as render textures, have nothing to read here.
  if (pixels_.empty()) return Color::clear();
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  // Rows follow each other at four bytes a pixel: at width 4, x 1 and y 2 start at byte 36. The
  // cast widens the product before it is multiplied.
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

namespace {

bool startsWith(const std::vector<unsigned char>& bytes, std::initializer_list<unsigned char> magic) {
  return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

// stb reads a dozen formats and guesses which from the bytes; only the one the name promises may
// be decoded, so that a few bytes of another format cannot pass for a picture.
bool matchesExtension(const std::vector<unsigned char>& bytes, std::string extension) {
  // Lower case lets "Door.PNG" pass; the unsigned char parameter keeps tolower from getting a
  // negative value.
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
  if (extension == ".png") return startsWith(bytes, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'});
  if (extension == ".jpg" || extension == ".jpeg") return startsWith(bytes, {0xff, 0xd8, 0xff});
  return false;
}

// stb sizes its buffer for a PNG chunk by the length the chunk claims, before it reads a byte of
// it; every chunk must therefore lie within the file.
bool pngChunksFit(const std::vector<unsigned char>& bytes) {
  // Chunks start after the 8-byte signature. Each has 12 bytes besides its data: length, type and
  // checksum, four each.
  std::size_t at = 8;
  while (at + 12 <= bytes.size()) {
    const std::size_t length = std::size_t{bytes[at]} << 24 | std::size_t{bytes[at + 1]} << 16 | std::size_t{bytes[at + 2]} << 8 | bytes[at + 3];
    // The loop condition keeps this subtraction from wrapping. In a 60-byte file a chunk at 33 has
    // room for 15 data bytes, so a claimed length of 20 fails.
    if (length > bytes.size() - at - 12) return false;
    if (std::equal(bytes.begin() + static_cast<std::ptrdiff_t>(at + 4), bytes.begin() + static_cast<std::ptrdiff_t>(at + 8), "IEND")) return true;
    at += 12 + length;
  }
  return false;
}

}  // namespace

std::shared_ptr<Texture> Texture::load(const std::filesystem::path& file, const std::string& displayName) {
  const std::vector<unsigned char> bytes = caps::readCapped(file, caps::kPictureFileBytes, "picture");
  if (!matchesExtension(bytes, file.extension().string()))
    throw ContentError(file.string(), "", "not a PNG or JPEG picture as its name says (.png, .jpg or .jpeg)");
  // The first byte exists, since matchesExtension found a whole signature; 0x89 singles out PNG.
  if (bytes[0] == 0x89 && !pngChunksFit(bytes))
    throw ContentError(file.string(), "", "a PNG chunk runs past the end of the file, or the end chunk is missing");
  const int size = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // Reads only the header, so the size limits below apply before memory for the decoded picture is
  // taken.
  if (!stbi_info_from_memory(bytes.data(), size, &w, &h, &channels))
    throw ContentError(file.string(), "", std::string("not a readable PNG or JPEG picture: ") + stbi_failure_reason());
  if (w <= 0 || h <= 0 || w > caps::kPictureSide || h > caps::kPictureSide ||
      static_cast<std::uintmax_t>(w) * static_cast<std::uintmax_t>(h) * 4 > caps::kPictureDecodedBytes)
    throw ContentError(file.string(), "", "the picture is " + std::to_string(w) + " x " + std::to_string(h) +
                                              " pixels; pictures may be at most " + std::to_string(caps::kPictureSide) +
                                              " pixels a side and " + std::to_string(caps::kPictureDecodedBytes / caps::kMiB) +
                                              " MiB decoded");
  // The final 4 asks for RGBA whatever the file holds, so the copy below can count on four bytes a
  // pixel.
  unsigned char* data = stbi_load_from_memory(bytes.data(), size, &w, &h, &channels, 4);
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
