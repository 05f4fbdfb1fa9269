// A skinned glTF figure in a headless world: its joints are objects that clips and code move,
// its renderer's vertices and bounds follow them, and its root joint's stride is root motion.
#include <gtest/gtest.h>

#include <fstream>

#include "runtime/animation/animation_clip.h"
#include "runtime/animation/animator.h"
#include "runtime/animation/clip_player.h"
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

// Stride moves Upper, the root joint, 1 m along the game's forward and 0.2 m up each second; Carry
// moves Arm, the armature above it, 1 m forward while Upper rises 0.2 m. The arm is placed at
// twice its size in a rig turned to face +x: the joint's move in the armature's space is twice as
// long in the rig's, the armature's own move is in the rig's space already.
TEST_F(SkinnedArm, TheFiguresRootAlongTheGroundIsRootMotionAndItsRiseStaysOnIt) {
  struct Case {
    const char* name;
    const char* clip;
    bool rootMotion;
    float speed;  // of the rig along +x, metres a second
    Vector3 armature, upper;  // local positions half way through
  };
  const Case cases[] = {
      {"the root joint's stride moves the rig; the joint keeps its place but rises", "Stride", true, 2, {0, 0, 0}, {0, 0.1f, 0}},
      {"without root motion the joint walks off alone", "Stride", false, 0, {0, 0, 0}, {0, 0.1f, 0.5f}},
      {"the armature's move moves the rig; the joint below keeps its own", "Carry", true, 1, {0, 0, 0}, {0, 0.1f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json rig = armRig(c.clip, c.rootMotion, {{"scale", 2}});
    rig["rotation"] = {0, 90, 0};
    load(json::array({rig}));
    SceneObject* root = (*world)->find("Rig");
    SceneObject* armature = root->findChild("Arm");
    SceneObject* upper = root->findChild("Arm/Upper");
    world->frames(30);
    EXPECT_NEAR(Vector3::distance(root->position(), {c.speed * 0.5f, 0, 0}), 0, 1e-3f) << root->position().x;
    EXPECT_NEAR(Vector3::distance(armature->localPosition(), c.armature), 0, 1e-3f) << armature->localPosition().z;
    EXPECT_NEAR(Vector3::distance(upper->localPosition(), c.upper), 0, 1e-3f) << upper->localPosition().z;
    world->frames(60);  // on through the loop's wrap: no step back
    EXPECT_NEAR(root->position().x, c.speed * 1.5f, 1e-3f);
    EXPECT_NEAR(root->getComponent<Animator>()->deltaPosition().x, c.speed / 60, 1e-4f);
  }
}

// The project's figures, as Blender exports them: every skinned renderer fits its skin and joints,
// and in the middle of each of the file's clips every posed vertex lies inside the renderer's bounds.
TEST(Figures, EveryClipPosesEachFigureWithinItsBounds) {
  int figures = 0;
  for (const auto& entry : std::filesystem::directory_iterator(projectContent() / "models/figures")) {
    if (entry.path().extension() != ".gltf") continue;
    ++figures;
    const std::string file = "models/figures/" + entry.path().filename().string();
    SCOPED_TRACE(file);
    TestWorld world;
    world.load({{"objects", {{{"name", "Rig"}, {"children", {{{"template", file}}}}}}}});
    SceneObject* rig = world->find("Rig");
    const std::vector<SkinnedMeshRenderer*> renderers = rig->getComponentsInChildren<SkinnedMeshRenderer>();
    ASSERT_FALSE(renderers.empty());
    for (SkinnedMeshRenderer* r : renderers) ASSERT_TRUE(r->posable()) << r->unfit();
    auto* player = rig->addComponent<ClipPlayer>();
    std::ifstream in(entry.path());
    const json document = json::parse(in);
    for (const json& animation : document["animations"]) {
      const std::string name = animation["name"].get<std::string>();
      SCOPED_TRACE(name);
      const auto clip = world.content().asset<AnimationClip>(file + "#" + name);
      player->addClip(clip, name);
      ASSERT_TRUE(player->play(name));
      world.frames(std::max(1, static_cast<int>(clip->length * 30)));
      for (SkinnedMeshRenderer* r : renderers) {
        std::vector<Vector3> positions, normals;
        r->bake(positions, normals);
        const WorldBounds b = worldBoundsOf(*r);
        int outside = 0;
        for (const Vector3& local : positions) {
          const Vector3 p = r->object()->transformPoint(local);
          for (int i = 0; i < 3; ++i) outside += p[i] < b.min[i] - 1e-4f || p[i] > b.max[i] + 1e-4f;
        }
        EXPECT_EQ(outside, 0) << r->object()->name;
      }
      player->stop();
    }
  }
  EXPECT_GE(figures, 2);
}

}  // namespace
}  // namespace gloam::test
