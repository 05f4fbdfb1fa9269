// The prop templates of content/templates/props, each on its own and all of them in the Props
// level: static (so the level's batches take them), drawn with shared content materials, and
// boxed in by colliders around the whole of their meshes, so that items lie on them, the player
// cannot walk through them and the navigation mesh goes around them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "runtime/navigation/navigation.h"
#include "runtime/physics/box_collider.h"
#include "runtime/physics/physics.h"
#include "runtime/render/material.h"
#include "runtime/render/mesh_renderer.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

std::vector<std::string> propNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(projectContent() / "templates" / "props"))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct Bounds {
  Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};

  // The eight corners of a local box, through the object's transform.
  void addBox(const SceneObject& o, Vector3 min, Vector3 max) {
    for (int corner = 0; corner < 8; ++corner) {
      const Vector3 p = o.transformPoint({corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y, corner & 4 ? max.z : min.z});
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
  }
};

// Static, so that the level's batches take it and the navigation mesh goes around it; untagged
// and on the default layer, so that the focus ray and the game's lookups pass it by.
void expectPlainStatic(const SceneObject& o) {
  EXPECT_TRUE(o.isStatic) << o.name;
  EXPECT_EQ(o.tag(), "Untagged") << o.name;
  EXPECT_EQ(o.layer, 0) << o.name;
  for (const auto& child : o.children()) expectPlainStatic(*child);
}

// A phone draws a level of a hundred props: a prop beyond this was modelled too finely.
constexpr int kMostTriangles = 2000;

class PropTemplate : public ::testing::TestWithParam<std::string> {};

TEST_P(PropTemplate, IsPlainStaticSharesItsMaterialsAndIsBoxedInByItsColliders) {
  const std::string name = GetParam();
  TestWorld t;
  t.load({{"objects", {{{"name", name}, {"template", "templates/props/" + name}}}}});
  t.frames(1);
  SceneObject* root = t->find(name);
  ASSERT_NE(root, nullptr);
  expectPlainStatic(*root);

  Bounds drawn;
  const auto renderers = root->getComponentsInChildren<MeshRenderer>();
  ASSERT_FALSE(renderers.empty());
  int triangles = 0;
  for (const MeshRenderer* r : renderers) {
    ASSERT_NE(r->mesh(), nullptr);
    triangles += r->mesh()->triangleCount();
    ASSERT_NE(r->sharedMaterial, nullptr);
    // A material file of the content, not the glTF file's own copy ("models/props/Bed.gltf#materials[0]").
    EXPECT_TRUE(r->sharedMaterial->name.starts_with("materials/")) << r->object()->name << ": " << r->sharedMaterial->name;
    drawn.addBox(*r->object(), r->mesh()->data().boundsMin, r->mesh()->data().boundsMax);
  }
  EXPECT_LE(triangles, kMostTriangles);
  Bounds solid;
  const auto colliders = root->getComponentsInChildren<BoxCollider>();
  ASSERT_FALSE(colliders.empty());
  for (const BoxCollider* c : colliders) {
    EXPECT_FALSE(c->isTrigger);
    solid.addBox(*c->object(), c->center - c->size * 0.5f, c->center + c->size * 0.5f);
  }
  // The footprint and the top: what stands out beyond the colliders a player walks into, and an
  // item laid on top sinks into it.
  constexpr float kSlack = 0.02f;
  EXPECT_LE(solid.lo.x, drawn.lo.x + kSlack);
  EXPECT_GE(solid.hi.x, drawn.hi.x - kSlack);
  EXPECT_LE(solid.lo.z, drawn.lo.z + kSlack);
  EXPECT_GE(solid.hi.z, drawn.hi.z - kSlack);
  EXPECT_GE(solid.hi.y, drawn.hi.y - kSlack);
  EXPECT_LE(solid.lo.y, drawn.lo.y + kSlack);
  // Standing on the floor: the origin is the footprint's centre at floor height.
  EXPECT_NEAR(drawn.lo.y, 0, kSlack) << "floating or sunk";
}

INSTANTIATE_TEST_SUITE_P(Props, PropTemplate, ::testing::ValuesIn(propNames()),
                         [](const auto& info) { return info.param; });

// --- the Props level ------------------------------------------------------------------------------

// The Props level, loaded once for all the cases of a suite.
template <typename Param>
class InPropsLevel : public ::testing::TestWithParam<Param> {
 protected:
  static void SetUpTestSuite() {
    world_ = new TestWorld();
    (*world_)->loadSceneNow("Props");
    world_->frames(2);
    (*world_)->system<Navigation>()->build();
  }
  static void TearDownTestSuite() {
    delete world_;
    world_ = nullptr;
  }
  static SceneObject* prop(const std::string& name) {
    SceneObject* o = (*world_)->find("Props/" + name);
    if (!o) ADD_FAILURE() << "the level lacks " << name << ": run tools/make_props_level.py";
    return o;
  }
  inline static TestWorld* world_ = nullptr;
};

class PropsLevel : public InPropsLevel<std::string> {};

TEST_P(PropsLevel, NothingWalkableUnderAPropTooTallToStepOver) {
  SceneObject* prop = this->prop(GetParam());
  ASSERT_NE(prop, nullptr);
  Bounds solid;
  for (const BoxCollider* c : prop->getComponentsInChildren<BoxCollider>())
    solid.addBox(*c->object(), c->center - c->size * 0.5f, c->center + c->size * 0.5f);
  ASSERT_TRUE(Navigation::samplePosition({prop->position().x, 0, prop->position().z - 1.8f}, 0.3f)) << "no floor in front of it";
  if (solid.hi.y < 0.45f) GTEST_SKIP() << "low enough to step over";
  const Vector3 centre = (solid.lo + solid.hi) * 0.5f;
  auto under = Navigation::samplePosition({centre.x, 0, centre.z}, 0.1f);
  EXPECT_FALSE(under && under->y < 0.2f) << "walkable floor at " << under->x << ", " << under->z;
}

INSTANTIATE_TEST_SUITE_P(Props, PropsLevel, ::testing::ValuesIn(propNames()), [](const auto& info) { return info.param; });

// Where the level authors lay items: the height of the surface at a point of the prop (its own
// coordinates), as they read it in the prop kit's notes. An item dropped there comes to rest on the
// prop's collider, which must lie at the drawn surface: not above it (the item floats), not below.
struct Top {
  const char* prop;
  float x, z;
  float height;
};

const Top kTops[] = {
    {"Table", 0, 0, 0.76f},          {"Desk", 0.3f, 0, 0.76f},      {"Nightstand", 0, 0, 0.6f},
    {"Chest", 0, 0, 0.51f},          {"Dresser", 0, 0, 0.9f},       {"KitchenCounter", 0.5f, 0, 0.92f},
    {"Stove", 0, 0, 0.922f},         {"Bed", 0, -0.6f, 0.63f},      {"Crib", 0, 0, 0.42f},
    {"Shelf", 0, -0.13f, 0.25f},     {"Piano", 0, 0.15f, 1.325f},   {"Fireplace", 0, -0.1f, 1.24f},
    {"Altar", 0, 0, 0.95f},          {"SchoolDesk", 0, 0, 0.72f},   {"Barrel", 0, 0, 0.9f},
    {"Boxes", -0.25f, 0.02f, 0.86f},
};

class PropTop : public InPropsLevel<Top> {};

TEST_P(PropTop, AnItemLaidOnItRestsOnTheDrawnSurface) {
  const Top& top = GetParam();
  SceneObject* prop = this->prop(top.prop);
  ASSERT_NE(prop, nullptr);
  const Vector3 above = prop->transformPoint({top.x, 3, top.z});
  auto hit = Physics::raycast(above, {0, -1, 0}, 4);
  ASSERT_TRUE(hit);
  EXPECT_TRUE(hit->object == prop || hit->object->isChildOf(prop)) << "hit " << hit->object->name;
  EXPECT_NEAR(hit->point.y, top.height, 0.015f);
}

INSTANTIATE_TEST_SUITE_P(Props, PropTop, ::testing::ValuesIn(kTops), [](const auto& info) { return std::string(info.param.prop); });

}  // namespace
}  // namespace gloam::test
