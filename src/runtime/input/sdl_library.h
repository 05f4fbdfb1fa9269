#pragma once
// SDL2, loaded when the program opens its window (or a test feeds SDL events), so that headless
// runs never map it nor the display, sound server and codec libraries it brings with it. Its
// functions are called through here by the names SDL gives them without the SDL_ prefix.
#include <SDL2/SDL.h>

#include <string>

namespace gloam {

#define GLOAM_SDL_FUNCTIONS(X)                                                                      \
  X(InitSubSystem) X(QuitSubSystem) X(WasInit) X(GetError) X(PollEvent) X(CreateWindow) X(DestroyWindow) \
  X(GL_SetAttribute) X(GL_CreateContext) X(GL_DeleteContext) X(GL_MakeCurrent) X(GL_SwapWindow)       \
  X(GL_SetSwapInterval) X(GL_GetDrawableSize) X(SetWindowFullscreen) X(SetWindowSize) X(GetWindowSize) \
  X(GetWindowDisplayMode) X(SetRelativeMouseMode) X(GameControllerOpen) X(GameControllerClose)         \
  X(GameControllerGetJoystick) X(GameControllerName) X(JoystickInstanceID) X(NumSensors)               \
  X(SensorGetDeviceType) X(SensorOpen) X(SensorClose) X(SensorFromInstanceID) X(SensorGetType)

struct SdlLibrary {
#define GLOAM_SDL_FUNCTION(name) decltype(&::SDL_##name) name = nullptr;
  GLOAM_SDL_FUNCTIONS(GLOAM_SDL_FUNCTION)
#undef GLOAM_SDL_FUNCTION
};

// Loads SDL on the first call; throws std::runtime_error naming the library when it cannot.
const SdlLibrary& sdl();
// Whether SDL is loaded, without loading it: headless runs ask before anything that would.
bool sdlLoaded();
extern const std::string kSdlLibraryName;

}  // namespace gloam
