// Fonts through the font reader: a baked atlas whose glyphs lay out, or a content error.
#include "runtime/core/content_error.h"
#include "runtime/render/font.h"
#include "support/scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gloam;
  try {
    auto font = Font::load(fuzz::scratchFile("font.ttf", data, size), "font.ttf");
    font->width("Gloam \xc3\xa4 \xe4\xb8\x80", 20);
  } catch (const ContentError&) {
  }
  return 0;
}
