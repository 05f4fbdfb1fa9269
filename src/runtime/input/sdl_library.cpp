/*
 * Binds the SDL entry points on the first call of sdl() and hands out the same table afterwards.
 * The table is stored only once all its names are bound, so a bind that throws leaves sdlLoaded()
 * false.
 */
#include "runtime/input/sdl_library.h"

#include <memory>

#include "runtime/core/shared_library.h"

namespace gloam {

const std::string kSdlLibraryName = "libSDL2-2.0.so.0";

namespace {
std::unique_ptr<SdlLibrary>& loadedSdl() {
  static std::unique_ptr<SdlLibrary> library;
  return library;
}
}  // namespace

const SdlLibrary& sdl() {
  std::unique_ptr<SdlLibrary>& loaded = loadedSdl();
  if (!loaded) {
    static const SharedLibrary library(kSdlLibraryName);
    auto functions = std::make_unique<SdlLibrary>();
#define GLOAM_SDL_BIND(name) library.bind(functions->name, "SDL_" #name);
    GLOAM_SDL_FUNCTIONS(GLOAM_SDL_BIND)
#undef GLOAM_SDL_BIND
    loaded = std::move(functions);
  }
  return *loaded;
}

bool sdlLoaded() { return loadedSdl() != nullptr; }

}  // namespace gloam
