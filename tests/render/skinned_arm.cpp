/*
 * Sets up the content folder, rig objects and expected vertex positions for tests of a skinned
 * arm. The constructor creates the folders before writing into them, since an ofstream makes no
 * directories. Each document() call parses the fixture afresh, so edits reach only the copy that
 * writeArm saves.
 */
#include "skinned_arm.h"

#include <fstream>

#include <gtest/gtest.h>

namespace gloam::test {

using nlohmann::json;

ArmContent::ArmContent() {
  std::filesystem::copy_file(projectContent() / "project.json", root() / "project.json");
  std::filesystem::create_directories(root() / "models");
  std::filesystem::create_directories(root() / "animations");
  writeArm(document());
  for (const char* clip : {"Bend", "Stride", "Carry"})
    std::ofstream(root() / "animations" / (std::string(clip) + ".json"))
        << json{{"states", {{{"name", clip}, {"clip", std::string("models/Arm.gltf#") + clip}}}}}.dump();
}

json ArmContent::document() {
  std::ifstream in(fixture("render/fixtures/skinned/Arm.gltf"));
  return json::parse(in);
}

void ArmContent::writeArm(const json& doc) const { std::ofstream(root() / "models/Arm.gltf") << doc.dump(); }

int ArmContent::accessor(const std::string& name) {
  const json doc = document();
  for (std::size_t i = 0; i < doc["accessors"].size(); ++i)
    if (doc["accessors"][i].value("name", "") == name) return static_cast<int>(i);
  // Non-fatal: the test runs on with -1 as the index.
  ADD_FAILURE() << "no accessor " << name;
  return -1;
}

json armRig(const std::string& clip, bool rootMotion, const json& armPlacement) {
  // The default placement is a null json, replaced here by an empty object.
  json arm = armPlacement.is_object() ? armPlacement : json::object();
  arm["template"] = "models/Arm.gltf";
  return {{"name", "Rig"},
          {"components", {{{"type", "Animator"},
                           {"fields", {{"controller", "animations/" + clip + ".json"}, {"applyRootMotion", rootMotion}}}}}},
          {"children", {arm}}};
}

Vector3 bentArm(Vector3 bind, Quaternion elbow) {
  const Vector3 joint(0, 1, 0);
  const Vector3 turned = joint + elbow * (bind - joint);
  // With a 90 degree turn about z, (0, 2, 0) goes to (-1, 1, 0), while (0.2, 1, 0), exactly at the
  // elbow, lands halfway to (0, 1.2, 0), at (0.1, 1.1, 0).
  if (bind.y < 1) return bind;
  if (bind.y > 1) return turned;
  return (bind + turned) * 0.5f;
}

}  // namespace gloam::test
