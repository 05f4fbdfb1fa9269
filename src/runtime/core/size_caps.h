#pragma once
// The largest file of each kind that the game reads, and the most that a file may unpack to. They
// sit together so that a reader can see at a glance what any one file can cost; a file past its cap
// is an error that names it, never seconds of work or gigabytes of memory.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gloam::caps {

inline constexpr std::uintmax_t kMiB = std::uintmax_t{1} << 20;

// Scenes, templates, materials, animations, controllers and project.json.
inline constexpr std::uintmax_t kContentJsonBytes = 32 * kMiB;
// A .gltf or .glb file, and each buffer file it names.
inline constexpr std::uintmax_t kMeshFileBytes = 256 * kMiB;
// What one mesh file may unpack to, whatever its nodes and primitives repeat.
// Four million vertices of 32 bytes and twelve million indices: under 200 MiB.
inline constexpr std::size_t kMeshVertices = std::size_t{1} << 22;
inline constexpr std::size_t kMeshIndices = std::size_t{3} << 22;
// What one scene load may make, its template copies and meshes counted as they expand: some
// 60 times what the largest level makes, and at most about 250 MiB of objects, components and
// vertices together.
inline constexpr std::size_t kSceneObjects = 100000;
inline constexpr std::size_t kSceneComponents = 100000;
inline constexpr std::size_t kSceneVertices = std::size_t{1} << 21;
// A scene's colliders: Bullet pairs each collider that joins with all that it overlaps, so 8,192
// heaped at one spot take about a second to join, and their first step a third of one.
inline constexpr std::size_t kSceneColliders = 8192;
// Joints of one skin: a figure has some dozens. Keys of one animation clip, counted after cubic
// splines are sampled into straight keys (each at most five floats): under 20 MiB a clip.
inline constexpr std::size_t kSkinJoints = 128;
inline constexpr std::size_t kClipKeys = std::size_t{1} << 20;
inline constexpr std::uintmax_t kPictureFileBytes = 64 * kMiB;
inline constexpr int kPictureSide = 8192;
// 8192 x 4096 RGBA. Decoding holds the picture twice for a moment (stb's copy and ours).
inline constexpr std::uintmax_t kPictureDecodedBytes = 128 * kMiB;
inline constexpr std::uintmax_t kSoundFileBytes = 64 * kMiB;
// Ten minutes of 48 kHz stereo: longer sounds belong in a stream, not in memory.
inline constexpr std::uintmax_t kSoundDecodedSamples = std::uintmax_t{10} * 60 * 48000 * 2;
inline constexpr std::uintmax_t kFontBytes = 32 * kMiB;
// A full-screen shader's source.
inline constexpr std::uintmax_t kShaderBytes = 1 * kMiB;
inline constexpr std::uintmax_t kInputScriptBytes = 64 * kMiB;
// Save records and the store's key parameters.
inline constexpr std::uintmax_t kStoreFileBytes = 4 * kMiB;
inline constexpr std::uintmax_t kNavigationCacheBytes = 256 * kMiB;

// The whole file, after checking its size against `cap`. Throws ContentError naming the file (as
// `shownAs`, if given) when it cannot be read, is not a regular file or is larger than the cap;
// `kind` names what it holds ("picture").
std::vector<unsigned char> readCapped(const std::filesystem::path& file, std::uintmax_t cap, const std::string& kind,
                                      const std::string& shownAs = {});

}  // namespace gloam::caps
