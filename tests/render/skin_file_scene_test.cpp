// A damaged skinned figure is a content error that names its file, the place and the fault:
// its skin, its vertices' joints and weights, and the keys of its clips, each checked against
// what the file holds.
#include <functional>

#include <gtest/gtest.h>

#include "runtime/animation/animation_clip.h"
#include "runtime/core/content_error.h"
#include "skinned_arm.h"

namespace gloam::test {
namespace {

using nlohmann::json;

// Returns a reference into the document, so edits through it change the caller's copy. Indexing a
// mutable JSON value creates what is missing, so a wrong key here would add an entry instead of
// failing.
json& primitive(json& d) { return d["meshes"][0]["primitives"][0]; }

// One way to break the sound arm file, with the two texts its error must hold. The place owns its
// string because some cases build it from an accessor's index; a pointer to that temporary would
// dangle. The fault is a literal in each case.
struct Damage {
  const char* name;
  std::function<void(json&)> damage;
  // In the message: the place (the node, component or accessor) and the fault.
  std::string place;
  const char* fault;
};

// Breaks a fresh copy of the arm, writes it and runs the caller's load on it. Loading is left to
// the caller because a skin's faults appear when the model is placed in a scene, a clip's when the
// clip is asked for.
void expectRefused(const ArmContent& content, const Damage& c, const std::function<void(TestWorld&)>& load) {
  SCOPED_TRACE(c.name);
  // A new document for each case, so the damage of one does not carry over into the next.
  json doc = ArmContent::document();
  c.damage(doc);
  content.writeArm(doc);
  // Created after the file is written and anew for each case, so nothing an earlier world loaded
  // can stand in for the damaged file.
  TestWorld world(content.root());
  try {
    load(world);
    ADD_FAILURE() << "loaded";
  } catch (const ContentError& e) {
    // Compared as paths rather than text, so a different separator does not matter on platforms
    // with two.
    EXPECT_EQ(std::filesystem::path(e.file()), content.root() / "models/Arm.gltf") << e.what();
    // The place may stand anywhere in the full message, while the fault must be in the fault text
    // itself.
    EXPECT_NE(std::string(e.what()).find(c.place), std::string::npos) << e.what();
    EXPECT_NE(e.fault().find(c.fault), std::string::npos) << e.what();
  }
}

TEST(SkinFiles, ADamagedSkinNamesTheFileThePlaceAndTheFault) {
  // Looked up by name because the index is needed twice: to point the mesh at the accessor and to
  // predict the "accessors[n]" in the message.
  const int negative = ArmContent::accessor("spare: a negative weight");
  const int spline = ArmContent::accessor("spare: spline rotations for two keys");
  const Damage cases[] = {
      {"a joint that is not there", [](json& d) { d["skins"][0]["joints"] = {1, 99}; }, "node Arm/Skin", "joint node that is not there"},
      {"a joint outside the scene",
       [](json& d) {
         // The arm's nodes end at index 3, so this one becomes 4. It exists but no scene lists it,
         // a different fault from joint 99, which is not there at all.
         d["nodes"].push_back({{"name", "Loose"}});
         d["skins"][0]["joints"] = {1, 4};
       },
       "node Arm/Skin", "not part of the file's scene"},
      {"a joint whose name a path cannot hold", [](json& d) { d["nodes"][2]["name"] = "Lower/Arm"; }, "node Arm/Skin", "'/'"},
      {"more joints than a skin may have", [](json& d) { d["skins"][0]["joints"] = json(std::vector<int>(129, 1)); }, "node Arm/Skin",
       "more than the 128"},
      {"no joints", [](json& d) { d["skins"][0]["joints"] = json::array(); }, "skins[0]", "no joints"},
      {"a joint twice", [](json& d) { d["skins"][0]["joints"] = {1, 1}; }, "skins[0].joints", "a joint twice"},
      {"a skin that is not there", [](json& d) { d["nodes"][3]["skin"] = 5; }, "node Arm/Skin", "skin that is not there"},
      {"inverse binds that are not matrices", [](json& d) { d["skins"][0]["inverseBindMatrices"] = 6; }, "accessors[6]", "MAT4"},
      {"inverse binds for one joint of two", [](json& d) { d["accessors"][5]["count"] = 1; }, "accessors[5]", "1 matrices for 2 joints"},
      {"inverse binds past their buffer", [](json& d) { d["accessors"][5]["count"] = 1000000; }, "accessors[5]", "more than its buffer view"},
      {"joints as floats", [](json& d) { primitive(d)["attributes"]["JOINTS_0"] = 3; }, "accessors[3]", "unsigned bytes or shorts"},
      {"weights as bytes not normalised", [](json& d) { primitive(d)["attributes"]["WEIGHTS_0"] = 2; }, "accessors[2]",
       "floats or normalised"},
      {"weights for fewer vertices", [spline](json& d) { primitive(d)["attributes"]["WEIGHTS_0"] = spline; },
       "accessors[" + std::to_string(spline) + "]", "the positions 20"},
      {"a negative weight", [negative](json& d) { primitive(d)["attributes"]["WEIGHTS_0"] = negative; },
       "accessors[" + std::to_string(negative) + "]", "negative"},
      {"joints without weights", [](json& d) { primitive(d)["attributes"].erase("WEIGHTS_0"); }, "meshes", "not both"},
      {"a skinned node whose mesh has no weights",
       [](json& d) {
         // Both attributes have to go. Removing only one is refused in the mesh itself, as in the
         // case above; without either, the mesh is valid and only the skinned component can
         // object.
         primitive(d)["attributes"].erase("WEIGHTS_0");
         primitive(d)["attributes"].erase("JOINTS_0");
       },
       "component SkinnedMeshRenderer", "no joints and weights"},
      {"vertices that name a joint the skin lacks",
       [](json& d) {
         // With one joint left, 0 is the only valid joint number, so vertices that name joint 1
         // reach past the skin.
         d["skins"][0]["joints"] = {1};
         // The matrices were made for two joints; dropping them leaves the vertices' joint number
         // as the only fault.
         d["skins"][0].erase("inverseBindMatrices");
       },
       "component SkinnedMeshRenderer", "name joint 1, past the skin's 1 joint"},
  };
  ArmContent content;
  // Placing the model as an object's template builds its nodes and components, which is why some
  // faults are placed at a node or at the SkinnedMeshRenderer.
  for (const Damage& c : cases)
    expectRefused(content, c, [](TestWorld& w) { w.load({{"objects", {{{"template", "models/Arm.gltf"}}}}}); });
}

// The clip loader counts keys before it makes them: a cubic spline a million seconds long would be
// sixty million keys, over a gigabyte, from a file of a few hundred bytes.
TEST(SkinFiles, AClipWhoseKeysCannotBeMadeNamesTheFileThePlaceAndTheFault) {
  // The spare accessors are in the arm file but unused by its sound form; a case brings one in by
  // pointing a sampler at it.
  const int long_ = ArmContent::accessor("spare: a million seconds");
  const int spline = ArmContent::accessor("spare: spline rotations for two keys");
  const int infinite = ArmContent::accessor("spare: from minus infinity");
  const Damage cases[] = {
      {"a spline a million seconds long",
       [=](json& d) {
         // Replaces the whole sampler, so times, values and interpolation agree and only the
         // length is at fault. At 60 keys a second the limit of 1048576 is reached after about
         // 17476 seconds, far short of a million.
         d["animations"][0]["samplers"][0] = {{"input", long_}, {"output", spline}, {"interpolation", "CUBICSPLINE"}};
       },
       "animations[0].samplers[0]", "more than 1048576 keys"},
      {"a key at minus infinity", [=](json& d) { d["animations"][0]["samplers"][0]["input"] = infinite; },
       "accessors[" + std::to_string(infinite) + "]", "not a finite number"},
  };
  ArmContent content;
  // Asks for the clip directly by file and clip name and places no object, so the error has to
  // come from loading the clip.
  for (const Damage& c : cases)
    expectRefused(content, c, [](TestWorld& w) { w.content().asset<AnimationClip>("models/Arm.gltf#Bend"); });
}

}  // namespace
}  // namespace gloam::test
