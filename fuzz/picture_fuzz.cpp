// Pictures through the texture loader, under both names it accepts.
#include "runtime/core/content_error.h"
#include "runtime/render/texture.h"
#include "support/scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gloam;
  for (const char* name : {"picture.png", "picture.jpg"}) {
    try {
      Texture::load(fuzz::scratchFile(name, data, size), name);
    } catch (const ContentError&) {
    }
  }
  return 0;
}
