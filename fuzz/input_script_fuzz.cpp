// Scripted input: parsed, then played into an input system frame by frame.
#include "runtime/core/content_error.h"
#include "runtime/input/input_script.h"
#include "runtime/input/input_system.h"
#include "support/scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gloam;
  fuzz::silenceLog();
  try {
    InputScript script = InputScript::parse(std::string(reinterpret_cast<const char*>(data), size), "input.json");
    InputSystem input;
    for (std::int64_t frame = 0; frame < 120 && !script.finished(); ++frame) script.applyDue(frame, (frame + 1) / 60.0, input);
  } catch (const ContentError&) {
  }
  return 0;
}
