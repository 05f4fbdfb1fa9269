#pragma once
// OpenAL, loaded when the program opens its sound device, so that headless runs never map it nor
// the sound server libraries it brings with it. Its functions are called through here by their
// own names.
#include <AL/al.h>
#include <AL/alc.h>

#include <string>

namespace gloam {

#define GLOAM_OPENAL_FUNCTIONS(X)                                                                        \
  X(alBufferData) X(alDeleteBuffers) X(alDeleteSources) X(alDistanceModel) X(alGenBuffers) X(alGenSources) \
  X(alGetError) X(alListenerf) X(alSource3f) X(alSourcePause) X(alSourcePlay) X(alSourceStop) X(alSourcef) \
  X(alSourcei) X(alcCloseDevice) X(alcCreateContext) X(alcDestroyContext) X(alcMakeContextCurrent)       \
  X(alcOpenDevice)

struct OpenAlLibrary {
#define GLOAM_OPENAL_FUNCTION(name) decltype(&::name) name = nullptr;
  GLOAM_OPENAL_FUNCTIONS(GLOAM_OPENAL_FUNCTION)
#undef GLOAM_OPENAL_FUNCTION
};

// Loads OpenAL on the first call; null when it cannot be loaded.
const OpenAlLibrary* openAl();
extern const std::string kOpenAlLibraryName;

}  // namespace gloam
