// Agents among agents: several that follow one target keep their radius apart and still arrive;
// agents dropped on one spot part; a level wider than one tile walks across the tile seams.
#include <gtest/gtest.h>

#include "runtime/navigation/nav_agent.h"
#include "runtime/navigation/navigation.h"
#include "runtime/physics/box_collider.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

SceneObject* crowdFloor(World& w, Vector3 position, Vector3 size) {
  SceneObject* o = w.createObject("Floor");
  o->isStatic = true;
  o->setPosition(position);
  o->addComponent<BoxCollider>()->size = size;
  return o;
}

NavAgent* crowdAgent(World& w, Vector3 position, float radius) {
  SceneObject* o = w.createObject("Agent");
  o->setPosition(position);
  auto* agent = o->addComponent<NavAgent>();
  agent->radius = radius;
  agent->speed = 3;
  agent->acceleration = 20;
  agent->angularSpeed = 720;
  return agent;
}

// The smallest gap between the edges of any two agents (negative: they overlap).
float smallestGap(const std::vector<NavAgent*>& agents) {
  float gap = 1e9f;
  for (std::size_t i = 0; i < agents.size(); ++i)
    for (std::size_t j = i + 1; j < agents.size(); ++j) {
      Vector3 d = agents[i]->object()->position() - agents[j]->object()->position();
      d.y = 0;
      gap = std::min(gap, d.magnitude() - agents[i]->radius - agents[j]->radius);
    }
  return gap;
}

TEST(NavigationCrowd, AgentsFollowingOneTargetKeepApartAndGetThere) {
  TestWorld t;
  crowdFloor(t.world(), {0, -0.5f, 0}, {24, 1, 24});
  t->system<Navigation>()->build();
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 8; ++i) agents.push_back(crowdAgent(t.world(), {-8 + 0.3f * static_cast<float>(i), 0, -8 + 2.0f * static_cast<float>(i % 3)}, 0.4f));
  for (NavAgent* a : agents) {
    a->stoppingDistance = 1;
    a->setDestination({6, 0, 6});
  }
  t.frames(2);
  float worst = 1e9f;
  for (int frame = 0; frame < 600; ++frame) {
    t.frames(1);
    worst = std::min(worst, smallestGap(agents));
  }
  // The pushes of one frame leave at most a sliver of overlap.
  EXPECT_GT(worst, -0.05f);
  for (NavAgent* a : agents) EXPECT_LT(Vector3::distance(a->object()->position(), {6, 0, 6}), 3.5f) << a->object()->position();
}

TEST(NavigationCrowd, AgentsOnOneSpotPartAndWalkingVelocitiesDoNotPassThrough) {
  TestWorld t;
  crowdFloor(t.world(), {0, -0.5f, 0}, {20, 1, 20});
  t->system<Navigation>()->build();
  std::vector<NavAgent*> stacked;
  for (int i = 0; i < 3; ++i) stacked.push_back(crowdAgent(t.world(), {2, 0, 2}, 0.5f));
  t.frames(30);
  EXPECT_GT(smallestGap(stacked), -0.05f);

  // Two agents driven head on by written velocities (root motion) slide past, never through.
  NavAgent* a = crowdAgent(t.world(), {-4, 0, -3}, 0.5f);
  NavAgent* b = crowdAgent(t.world(), {4, 0, -3}, 0.5f);
  t.frames(1);
  float worst = 1e9f;
  for (int frame = 0; frame < 120; ++frame) {
    a->setVelocity({2, 0, 0});
    b->setVelocity({-2, 0, 0});
    t.frames(1);
    worst = std::min(worst, smallestGap({a, b}));
  }
  EXPECT_GT(worst, -0.05f);
  // Agents on another floor do not push: a second storey right above.
  crowdFloor(t.world(), {0, 5.5f, 0}, {6, 1, 6});
  t->system<Navigation>()->build();
  NavAgent* below = crowdAgent(t.world(), {-1, 0, 1}, 0.5f);
  NavAgent* above = crowdAgent(t.world(), {-1, 6, 1}, 0.5f);
  t.frames(10);
  EXPECT_NEAR(below->object()->position().x, -1, 0.01f);
  EXPECT_NEAR(above->object()->position().x, -1, 0.01f);
}

TEST(NavigationCrowd, AgentsDriveIntoACharacterButStopAtItsCapsule) {
  TestWorld t;
  t.load(nlohmann::json::parse(R"({"objects": [
    {"name": "Floor", "static": true, "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]},
    {"name": "Player", "position": [0, 0.9, 0], "components": [{"type": "CharacterController", "fields": {"height": 1.8, "radius": 0.35}}]}
  ]})"));
  NavAgent* pushy = crowdAgent(t.world(), {-4, 0, 0}, 0.4f);
  t.frames(1);
  for (int frame = 0; frame < 180; ++frame) {
    pushy->setVelocity({2, 0, 0});  // root motion that walks straight on
    t.frames(1);
  }
  const Vector3 player = t->find("Player")->position();
  EXPECT_NEAR(player.x, 0, 0.01f);  // the character does not give way...
  EXPECT_GE(Vector3::distance(Vector3{pushy->object()->position().x, 0, pushy->object()->position().z}, {0, 0, 0}), 0.74f);
}

TEST(NavigationTiles, ALevelWiderThanATileIsBuiltInTilesThatJoin) {
  TestWorld t;
  t->settings().navigation.tileSize = 10;
  // 64 m long: seven tiles along x; a wall with a gap makes the path bend near a seam.
  crowdFloor(t.world(), {0, -0.5f, 0}, {64, 1, 8});
  SceneObject* wall = crowdFloor(t.world(), {10, 1, -1}, {0.5f, 2, 6});
  wall->name = "Wall";
  Navigation& nav = *t->system<Navigation>();
  nav.build();
  ASSERT_TRUE(nav.hasMesh());
  NavPath path;
  ASSERT_TRUE(nav.findPath({-30, 0, 0}, {30, 0, -2}, path));
  EXPECT_EQ(path.status, NavPath::Status::Complete);
  EXPECT_NEAR(path.corners.back().x, 30, 0.05f);
  bool passesTheGap = false;
  for (const Vector3& c : path.corners) passesTheGap |= c.z > 1.9f && std::fabs(c.x - 10) < 1.5f;
  EXPECT_TRUE(passesTheGap);

  // The cached tiles answer the same; an agent walks the whole length across every seam.
  nav.build();
  EXPECT_TRUE(nav.builtFromCache());
  NavPath again;
  ASSERT_TRUE(nav.findPath({-30, 0, 0}, {30, 0, -2}, again));
  EXPECT_EQ(again.corners.size(), path.corners.size());
  NavAgent* walker = crowdAgent(t.world(), {-30, 0, 0}, 0.3f);
  walker->speed = 8;
  walker->setDestination({30, 0, -2});
  t.frames(900);
  EXPECT_LT(Vector3::distance(walker->object()->position(), {30, 0, -2}), 0.2f);
}

TEST(NavigationTiles, ADamagedCacheFileIsBuiltAgain) {
  TestWorld t;
  crowdFloor(t.world(), {0, -0.5f, 0}, {10, 1, 10});
  Navigation& nav = *t->system<Navigation>();
  nav.build();
  for (const auto& entry : std::filesystem::directory_iterator(t->app().dataPath / "navcache")) {
    std::filesystem::resize_file(entry.path(), std::filesystem::file_size(entry.path()) / 2);
  }
  nav.build();
  EXPECT_FALSE(nav.builtFromCache());
  EXPECT_EQ(Navigation::calculatePath({-3, 0, -3}, {3, 0, 3}).status, NavPath::Status::Complete);
}

}  // namespace
}  // namespace gloam::test
