#pragma once
// The --hash-log file: after every frame a line "FRAME OBJECTS SEQUENCES RANDOM" (the frame number
// counted from 1, then three hashes in hex), and at one chosen frame a line "  PATH HASH" for every
// object, so that two runs that should be the same can be compared line by line.
#include <fstream>
#include <optional>
#include <string>

namespace gloam {

class World;

class HashLog {
 public:
  // False when the file cannot be written.
  bool open(const std::string& path, std::optional<long> objectsAt);
  void frameDone(const World& world, long frame);

 private:
  std::ofstream out_;
  std::optional<long> objectsAt_;
};

}  // namespace gloam
