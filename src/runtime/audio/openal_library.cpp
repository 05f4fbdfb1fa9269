#include "runtime/audio/openal_library.h"

#include <memory>
#include <optional>
#include <stdexcept>

#include "runtime/core/shared_library.h"

namespace gloam {

const std::string kOpenAlLibraryName = "libopenal.so.1";

const OpenAlLibrary* openAl() {
  static std::unique_ptr<OpenAlLibrary> loaded;
  static std::optional<SharedLibrary> library;
  if (loaded) return loaded.get();
  try {
    if (!library) library.emplace(kOpenAlLibraryName);
    auto functions = std::make_unique<OpenAlLibrary>();
#define GLOAM_OPENAL_BIND(name) library->bind(functions->name, #name);
    GLOAM_OPENAL_FUNCTIONS(GLOAM_OPENAL_BIND)
#undef GLOAM_OPENAL_BIND
    loaded = std::move(functions);
  } catch (const std::runtime_error&) {
    // Missing, or without a function the device needs: no device, as without sound hardware.
  }
  return loaded.get();
}

}  // namespace gloam
