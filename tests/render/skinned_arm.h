#pragma once
// The skinned arm of fixtures/skinned/Arm.gltf (made by tools/make_skinned_fixture.py) in a
// content folder of its own: models/Arm.gltf, and a controller animations/NAME.json for each of
// its clips ("Bend", "Stride", "Carry") with one state of that name playing it.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/core/math.h"
#include "support/test_world.h"

namespace gloam::test {

class ArmContent {
 public:
  ArmContent();
  const std::filesystem::path& root() const { return dir_.path(); }
  // The fixture's glTF document, to damage before writing it as models/Arm.gltf.
  static nlohmann::json document();
  void writeArm(const nlohmann::json& document) const;
  // The index of the fixture's accessor of that name ("spare: a negative weight").
  static int accessor(const std::string& name);

 private:
  TempDir dir_;
};

// An object "Rig" whose Animator plays the controller of a clip on the arm placed below it
// (its glTF root keeps its name, Arm, so that the clip's paths find the joints).
nlohmann::json armRig(const std::string& clip, bool rootMotion = false, const nlohmann::json& armPlacement = {});

// Where a vertex of the arm's column at `bind` (the game's space) goes when Lower has turned by
// `elbow` about the elbow at (0, 1, 0): below the elbow it stays, above it turns, at the elbow
// half of each.
Vector3 bentArm(Vector3 bind, Quaternion elbow);

}  // namespace gloam::test
