// A skinned glTF figure in a headless world: its joints are objects that clips and code move,
// its renderer's vertices and bounds follow them, and its root joint's stride is root motion.
#include <gtest/gtest.h>

#include "runtime/animation/animator.h"
#include "runtime/render/skinned_mesh_renderer.h"
#include "runtime/render/world_bounds.h"
#include "skinned_arm.h"

namespace gloam::test {
namespace {

using nlohmann::json;

class SkinnedArm : public ::testing::Test {
 protected:
  void SetUp() override { world = std::make_unique<TestWorld>(content.root()); }
  void load(const json& objects) { world->load({{"objects", objects}}); }
  SkinnedMeshRenderer* renderer(const std::string& path) {
    SceneObject* skin = (*world)->find(path.substr(0, path.find('/')))->findChild(path.substr(path.find('/') + 1));
    return skin ? skin->getComponent<SkinnedMeshRenderer>() : nullptr;
  }
  // Each baked vertex against where the elbow's turn puts it, in the rig's space.
  static void expectBent(const SkinnedMeshRenderer& r, Quaternion elbow) {
    std::vector<Vector3> positions, normals;
    r.bake(positions, normals);
    const std::vector<Vector3>& bind = r.mesh()->data().positions;
    ASSERT_EQ(positions.size(), bind.size());
    for (std::size_t i = 0; i < bind.size(); ++i) {
      SCOPED_TRACE(i);
      const Vector3 want = bentArm(bind[i], elbow);
      EXPECT_NEAR(positions[i].x, want.x, 1e-4f);
      EXPECT_NEAR(positions[i].y, want.y, 1e-4f);
      EXPECT_NEAR(positions[i].z, want.z, 1e-4f);
    }
  }
  static void expectBounds(const WorldBounds& b, Vector3 min, Vector3 max) {
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(b.min[i], min[i], 1e-4f) << "min " << i;
      EXPECT_NEAR(b.max[i], max[i], 1e-4f) << "max " << i;
    }
  }

  ArmContent content;
  std::unique_ptr<TestWorld> world;
};

TEST_F(SkinnedArm, TheClipTurnsTheJointObjectAndTheVerticesAndBoundsFollow) {
  const int floats = ArmContent::accessor("spare: weights as normalised bytes");
  const int shorts = ArmContent::accessor("spare: joints as unsigned shorts");
  // The same skin in each encoding glTF allows.
  for (const auto& [joints, weights] : {std::pair{-1, -1}, std::pair{shorts, floats}}) {
    SCOPED_TRACE(joints);
    json doc = ArmContent::document();
    if (joints >= 0) {
      doc["meshes"][0]["primitives"][0]["attributes"]["JOINTS_0"] = joints;
      doc["meshes"][0]["primitives"][0]["attributes"]["WEIGHTS_0"] = weights;
    }
    content.writeArm(doc);
    world = std::make_unique<TestWorld>(content.root());
    load(json::array({armRig("Bend")}));
    SkinnedMeshRenderer* r = renderer("Rig/Arm/Skin");
    ASSERT_NE(r, nullptr);
    SceneObject* lower = (*world)->find("Rig")->findChild("Arm/Upper/Lower");
    ASSERT_NE(lower, nullptr);
    ASSERT_EQ(r->joints.size(), 2u);
    EXPECT_EQ(r->joints[0].get(), (*world)->find("Rig")->findChild("Arm/Upper"));
    EXPECT_EQ(r->joints[1].get(), lower);
    ASSERT_TRUE(r->posable()) << r->unfit();
    expectBent(*r, Quaternion::identity());
    expectBounds(worldBoundsOf(*r), {-0.2f, 0, -0.2f}, {0.2f, 2, 0.2f});

    world->frames(30);  // half way: 45 degrees about z
    EXPECT_EQ(lower->localRotation(), Quaternion::angleAxis(45, Vector3::forward()));
    expectBent(*r, lower->localRotation());
    world->frames(40);  // held at the end: the forearm points along -x
    EXPECT_EQ(lower->localRotation(), Quaternion::angleAxis(90, Vector3::forward()));
    expectBent(*r, lower->localRotation());
    expectBounds(worldBoundsOf(*r), {-1, 0, -0.2f}, {0.2f, 1.2f, 0.2f});
  }
}

TEST_F(SkinnedArm, EachCopyBendsByItsOwnJointsWhenCodeTurnsThem) {
  load({{{"name", "Left"}, {"template", "models/Arm.gltf"}, {"position", {-3, 0, 0}}},
        {{"name", "Right"}, {"template", "models/Arm.gltf"}, {"position", {3, 0, 0}}}});
  SkinnedMeshRenderer* left = renderer("Left/Skin");
  SkinnedMeshRenderer* right = renderer("Right/Skin");
  ASSERT_TRUE(left && right);
  EXPECT_EQ(right->joints[1].get(), (*world)->find("Right")->findChild("Upper/Lower"));
  const Quaternion turn = Quaternion::angleAxis(-90, Vector3::forward());
  (*world)->find("Left")->findChild("Upper/Lower")->setLocalRotation(turn);
  world->frames(1);
  expectBent(*left, turn);
  expectBent(*right, Quaternion::identity());
  // The bounds are the world's: the left arm stands at x -3 and bends towards +x.
  expectBounds(worldBoundsOf(*left), {-3.2f, 0, -0.2f}, {-2, 1.2f, 0.2f});
}

// Stride moves Upper, the root joint, 1 m along the game's forward and 0.2 m up each second; the
// arm is placed at twice its size in a rig turned to face +x.
TEST_F(SkinnedArm, TheRootJointsStrideAlongTheGroundIsRootMotionAndItsRiseStaysOnTheJoint) {
  struct Case {
    const char* name;
    bool rootMotion;
    Vector3 rig, upper;
  };
  const Case cases[] = {
      {"root motion moves the rig; the joint keeps its place but rises", true, {1, 0, 0}, {0, 0.1f, 0}},
      {"without, the joint walks off alone", false, {0, 0, 0}, {0, 0.1f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json rig = armRig("Stride", c.rootMotion, {{"scale", 2}});
    rig["rotation"] = {0, 90, 0};
    load(json::array({rig}));
    SceneObject* root = (*world)->find("Rig");
    SceneObject* upper = root->findChild("Arm/Upper");
    world->frames(30);
    EXPECT_NEAR(Vector3::distance(root->position(), c.rig), 0, 1e-3f) << root->position().x << " " << root->position().z;
    EXPECT_NEAR(Vector3::distance(upper->localPosition(), c.upper), 0, 1e-3f) << upper->localPosition().y << " " << upper->localPosition().z;
    if (!c.rootMotion) continue;
    world->frames(60);  // on through the loop's wrap: no step back
    EXPECT_NEAR(Vector3::distance(root->position(), {3, 0, 0}), 0, 1e-3f) << root->position().x;
    EXPECT_NEAR(root->getComponent<Animator>()->deltaPosition().x, 2.0f / 60, 1e-4f);
  }
}

}  // namespace
}  // namespace gloam::test
