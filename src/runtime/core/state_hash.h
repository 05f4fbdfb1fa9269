#pragma once
// A fingerprint of the world after a frame, for replays: one build, one seed and one input must give
// the same fingerprints frame by frame, and where two runs part, the fingerprints tell the first
// frame and the first object that differ.
#include <cstdint>
#include <functional>
#include <string>

namespace gloam {

class World;

struct StateHash {
  // Every object's name, active flag and local transform, in scene order, inactive ones too.
  std::uint64_t objects = 0;
  // Every running timed sequence: its owner's object and what it waits for.
  std::uint64_t sequences = 0;
  // The random source's seed and the number of draws from it.
  std::uint64_t random = 0;
  bool operator==(const StateHash&) const = default;
};

StateHash hashState(const World& world);

// Each object's own part of the objects hash, by its path ("Player/Head/Camera", with the index
// among its siblings where names repeat), in scene order.
void hashEachObject(const World& world, const std::function<void(const std::string& path, std::uint64_t hash)>& visit);

}  // namespace gloam
