#pragma once
// The gloam command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gloam {

// The control modes that the main menu would choose, for trying a level started alone.
enum class ControlMode { Developer, Touch, VR, VRTouch, VRGamepad, Headset };

struct Options {
  std::optional<std::string> scene;
  bool headless = false;
  std::optional<long> frames;
  std::optional<double> seconds;
  std::optional<std::string> input;
  std::uint64_t seed = 0;
  std::optional<std::string> dataDir;
  std::optional<std::string> content;
  std::optional<std::string> log;
  std::optional<std::string> screenshot;
  std::optional<long> atFrame;
  // One line per frame with the fingerprint of the world's state (replays); at the frame
  // --hash-objects-at names, each object's own part too.
  std::optional<std::string> hashLog;
  std::optional<long> hashObjectsAt;
  bool schema = false;
  bool help = false;
  bool debugPhysics = false;
  bool autoplay = false;
  std::optional<ControlMode> mode;
  // The standalone-headset edition: its own main menu, seen through the (simulated) headset.
  bool headsetEdition = false;
};

// Throws std::invalid_argument with a message for the user.
Options parseOptions(const std::vector<std::string>& args);
const char* usage();

}  // namespace gloam
