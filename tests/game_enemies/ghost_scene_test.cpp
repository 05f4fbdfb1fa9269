// The ghost in a small hall with the real player and ghost templates: its two sight rays and
// the difficulty's reach, the wander and reset points, the chase that ends in a strike and the
// respawn, the vanishing after a lost chase, its fades, and levels that lack what it needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "game/enemies/Ghost.h"
#include "game/player/Player.h"
#include "runtime/core/random.h"
#include "runtime/navigation/nav_agent.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/sprite_renderer.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

using nlohmann::json;

json hallBox(const char* name, json position, json size) {
  return {{"name", name}, {"static", true}, {"position", position},
          {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", size}}}}}}};
}

// A part of the ghost drawn as a box.
json boxPart(const std::string& name) {
  return {{"name", name}, {"components", json::array({{{"type", "MeshRenderer"}, {"fields", {{"primitive", "Box"}}}}})}};
}

struct GhostHall {
  json ghostAt = {0, 0.5, 0};
  // The first point is where the ghost starts (with two points the draw is always index 0).
  std::vector<std::pair<float, float>> points = {{0, 0}, {0, -12}};
  json playerAt = {0, 0.98, 6};
  std::vector<json> extra;
  json settings;  // null: no settings object
  // The game manager's first stage: an excursion visit (3) wakes the ghost in the first frame.
  int stage = -1;
  // Children added to the ghost's copy of the template.
  json ghostChildren = json::array();
};

json ghostHallScene(const GhostHall& h) {
  json positions = json::array();
  for (std::size_t i = 0; i < h.points.size(); ++i)
    positions.push_back({{"name", std::string("P").append(std::to_string(i))}, {"position", {h.points[i].first, 0, h.points[i].second}}});
  json objects = {
      {{"name", "Management"}, {"tag", "Management"},
       {"components", {{{"type", "Management"}, {"fields", {{"Stage", h.stage}}}}, {{"type", "Stages"}}}}},
      hallBox("Floor", {0, -0.5, 0}, {30, 1, 30}),
      {{"name", "GhostPositions"}, {"tag", "GhostPositions"}, {"children", positions}},
      {{"name", "RespawnPosition"}, {"tag", "RespawnPosition"}, {"position", {-10, 0.98, 10}}},
      {{"name", "Ghost"}, {"template", "templates/Ghost"}, {"position", h.ghostAt}, {"children", h.ghostChildren}},
      {{"name", "Player"}, {"template", "templates/Player"}, {"position", h.playerAt}},
  };
  if (!h.settings.is_null())
    objects.push_back({{"name", "Settings"}, {"tag", "Settings"}, {"components", {{{"type", "Settings"}, {"fields", h.settings}}}}});
  for (const json& e : h.extra) objects.push_back(e);
  return {{"objects", objects}};
}

struct GhostRun {
  explicit GhostRun(const GhostHall& hall = {}) {
    Random::seed(7);
    t.load(ghostHallScene(hall));
    t.frames(1);
    ghost = t->findWithTag("Ghost")->getComponent<Ghost>();
    player = t->findWithTag("Playr")->getComponent<Player>();
  }
  Vector3 ghostAt() { return ghost->object()->position(); }
  // Her figure: the first of her renderers that is not an eye (the template's skinned body).
  Renderer& figure() {
    for (Renderer* r : ghost->_ren)
      if (r->object()->name != "Eye") return *r;
    throw std::logic_error("the ghost has no figure");
  }
  float alpha() { return figure().materialColor().a; }
  TestWorld t;
  Ghost* ghost = nullptr;
  Player* player = nullptr;
};

struct SightCase {
  const char* name;
  int mode;
  float distance;
  bool seen;
};

class GhostSight : public ::testing::TestWithParam<SightCase> {};

TEST_P(GhostSight, TheDifficultySetsTheReachOfTheRaysButNeverBeyondTheBaseDistance) {
  const SightCase c = GetParam();
  GhostHall hall;
  hall.playerAt = {0, 0.98, c.distance};
  GhostRun run(hall);
  run.ghost->UpdateMode(c.mode);
  run.t.frames(2);
  EXPECT_EQ(run.ghost->seesPlayer(), c.seen);
}

INSTANTIATE_TEST_SUITE_P(Ghost, GhostSight,
                         ::testing::Values(SightCase{"Normal9", 2, 9, true}, SightCase{"Hard9", 3, 9, true},
                                           SightCase{"Easy9", 1, 9, false}, SightCase{"Easy7", 1, 7, true},
                                           SightCase{"Normal12", 2, 12, false}, SightCase{"Hard12", 3, 12, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GhostSightRays, APostThatBlocksOneRayHidesThePlayer) {
  GhostHall hall;
  hall.extra.push_back(hallBox("Post", {0.1, 1, 3}, {0.08, 2, 0.08}));
  GhostRun run(hall);
  run.t.frames(2);
  EXPECT_FALSE(run.ghost->seesPlayer());
  run.t->find("Post")->setActive(false);
  run.t.frames(2);
  EXPECT_TRUE(run.ghost->seesPlayer());
}

// She looks from her head: a low box between her and the player hides nothing, a player standing
// on a low platform is seen, and a wall as tall as she is still hides the player.
TEST(GhostSightRays, SheLooksFromHerHeadOverLowThingsAndUpOntoLowPlatforms) {
  struct Case {
    const char* what;
    json obstacle;
    json playerAt;
    bool seen;
  };
  const Case cases[] = {
      {"a 0.7 m box halfway", hallBox("Box", {0, 0.35, 3}, {2, 0.7, 0.6}), {0, 0.98, 6}, true},
      {"a 0.7 m box before the player", hallBox("Box", {0, 0.35, 5.3}, {2, 0.7, 0.4}), {0, 0.98, 6}, true},
      {"on a 0.8 m platform", hallBox("Platform", {0, 0.4, 6}, {3, 0.8, 3}), {0, 1.78, 6}, true},
      {"a 2.2 m wall halfway", hallBox("Wall", {0, 1.1, 3}, {3, 2.2, 0.3}), {0, 0.98, 6}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GhostHall hall;
    hall.extra.push_back(c.obstacle);
    hall.playerAt = c.playerAt;
    GhostRun run(hall);
    run.t.frames(2);
    EXPECT_EQ(run.ghost->seesPlayer(), c.seen);
  }
}

TEST(GhostPoints, FollowPointsNeverDrawTheLastAndResetPointsAreTheFarthest) {
  GhostHall hall;
  hall.points = {{0, 0}, {6, 0}, {-12, 0}};
  hall.playerAt = {8, 0.98, 8};
  GhostRun run(hall);
  Ghost& g = *run.ghost;
  const Vector3 a = g.followPosArray[0], b = g.followPosArray[1], c = g.followPosArray[2];
  // Standing off the points: a draw never returns the point she stands on.
  g.getComponent<NavAgent>()->warp({0, 0.5f, 6});
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    Random::seed(seed);
    g.followPos = a;
    g.ResetFollowPosition();
    EXPECT_EQ(g.followPos, b);
    g.ResetFollowPosition();
    EXPECT_EQ(g.followPos, a);
  }
  // Farthest from the player is c; once the ghost spawned there, b is the next farthest; and
  // a ghost already farther away than every other point stays where it is.
  EXPECT_EQ(g.GetResetPosition(), c);
  g.ResetPosition();
  EXPECT_NEAR(Vector3::distance(run.ghostAt(), c), 0, 0.2f);
  EXPECT_NEAR(Vector3::distance(g.GetResetPosition(), run.ghostAt()), 0, 1e-4f);
}

// The wander points at which the ghost rests, in order, over the seconds of play: the index of the
// point nearest to her each time she reaches one.
std::vector<std::size_t> restingPoints(GhostRun& run, int seconds) {
  std::vector<std::size_t> rests;
  std::size_t seen = 0;
  for (int frame = 0; frame < seconds * 60; ++frame) {
    run.t.frames(1);
    const auto& lines = run.t.log.lines();
    for (; seen < lines.size(); ++seen) {
      if (lines[seen] != "Ghost reached its wander point") continue;
      const std::vector<Vector3>& points = run.ghost->followPosArray;
      const auto nearest = std::min_element(points.begin(), points.end(), [&](Vector3 a, Vector3 b) {
        return Vector3::distance(a, run.ghostAt()) < Vector3::distance(b, run.ghostAt());
      });
      rests.push_back(static_cast<std::size_t>(nearest - points.begin()));
    }
  }
  return rests;
}

// After a rest the walk routine draws the next point again: a draw that returned the point she
// stands on would keep her there for good.
TEST(GhostPoints, AWanderingGhostWalksOnFromEveryPointSheRestsAt) {
  struct Case {
    const char* points;
    std::vector<std::pair<float, float>> at;
  };
  for (const Case& c : {Case{"two", {{0, 0}, {0, -7}}}, Case{"three", {{0, 0}, {0, -7}, {-7, -7}}}}) {
    SCOPED_TRACE(c.points);
    GhostHall hall;
    hall.points = c.at;
    hall.playerAt = {12, 0.98, 12};  // out of sight
    GhostRun run(hall);
    run.ghost->InitGhost(2);
    const std::vector<std::size_t> rests = restingPoints(run, 60);
    ASSERT_GE(rests.size(), 4u);
    // The first two points take turns; the last of three is never a follow position.
    for (std::size_t i = 0; i < rests.size(); ++i) {
      EXPECT_LT(rests[i], 2u) << "rest " << i;
      if (i > 0) {
        EXPECT_NE(rests[i], rests[i - 1]) << "rest " << i;
      }
    }
  }
}

TEST(GhostChase, ASeenPlayerIsChasedStruckAndRespawnedWhileTheGhostMovesAway) {
  GhostRun run;
  EXPECT_FALSE(run.ghost->_ren[0]->enabled());  // inert and unrendered before it is woken
  run.t.frames(30);
  EXPECT_EQ(run.ghost->routineState, 0);
  run.ghost->InitGhost(2);
  EXPECT_TRUE(run.t.log.contains("Init Ghost"));
  EXPECT_TRUE(run.ghost->_ren[0]->enabled());
  run.t.frames(1);
  EXPECT_EQ(run.ghost->routineState, 2);
  EXPECT_NEAR(run.alpha(), 0.05f, 0.01f);
  run.t.frames(30);
  EXPECT_GT(run.alpha(), 0.9f);  // shown during the chase
  EXPECT_FLOAT_EQ(run.ghost->getComponent<NavAgent>()->speed, run.ghost->origSpeed + 1.5f);
  int frames = 0;
  while (run.player->HP == 4 && frames++ < 600) run.t.frames(1);
  ASSERT_EQ(run.player->HP, 3);
  EXPECT_TRUE(run.t.log.contains("GetHitGhost"));
  EXPECT_EQ(run.ghost->routineState, 3);
  // The respawn sequence puts the player at the respawn point and, in the same step, the ghost at
  // the wander point farthest from where the player was struck.
  const Vector3 respawn{-10, 0.98f, 10};
  frames = 0;
  while (Vector3::distance(run.player->object()->position(), respawn) > 0.1f && frames++ < 300) run.t.frames(1);
  EXPECT_NEAR(Vector3::distance(run.player->object()->position(), respawn), 0, 0.1f);
  EXPECT_NEAR(Vector3::distance(run.ghostAt(), run.ghost->followPosArray[1]), 0, 0.2f);
}

TEST(GhostChase, TheStrikeCostsWhatTheDifficultySays) {
  for (const auto& [difficulty, hpLeft] : {std::pair{1, 3}, std::pair{2, 3}, std::pair{3, 2}}) {
    SCOPED_TRACE(difficulty);
    GhostHall hall;
    hall.settings = {{"difficulty", difficulty}};
    GhostRun run(hall);
    run.ghost->InitGhost(difficulty);
    int frames = 0;
    while (run.player->HP == 4 && frames++ < 600) run.t.frames(1);
    EXPECT_EQ(run.player->HP, hpLeft);
  }
}

TEST(GhostChase, ALostChaseEndsInARoarAndTheGhostReappearsFaintAtTheFarthestPoint) {
  GhostHall hall;
  hall.points = {{0, 0}, {12, -12}, {-12, 12}};
  GhostRun run(hall);
  run.ghost->InitGhost(2);
  run.t.frames(10);
  ASSERT_EQ(run.ghost->routineState, 2);
  // The player vanishes from sight after a chase shorter than a second.
  run.player->SetNewPosition({-12, 0.98f, -10}, true);
  run.t.frames(1);
  EXPECT_EQ(run.ghost->routineState, 1);
  run.t.frames(30);
  EXPECT_FALSE(run.t.log.contains("StartReset"));  // waits for the chase to have lasted a second
  run.t.frames(60);
  EXPECT_TRUE(run.t.log.contains("StartReset"));
  run.t.frames(60);
  EXPECT_NEAR(Vector3::distance(run.ghostAt(), {12, 0.5f, -12}), 0, 0.3f);
  EXPECT_NEAR(run.alpha(), 0.05f, 0.02f);
}

// The visit stage wakes the ghost inside the game manager's start callback, before the ghost's
// own start-up, when it waits for no advertisement: a level started alone, the headset edition.
TEST(GhostWaking, BeforeOrAfterItsStartUpTheGhostIsDrawnWandersAndKeepsItsAuthoredSpeeds) {
  for (const bool byTheVisitStage : {true, false}) {
    SCOPED_TRACE(byTheVisitStage ? "woken by the visit stage in the first frame" : "woken after its start-up");
    GhostHall hall;
    hall.playerAt = {12, 0.98, 12};  // out of sight: the ghost wanders
    if (byTheVisitStage) hall.stage = 3;
    GhostRun run(hall);
    if (!byTheVisitStage) run.ghost->InitGhost(2);
    const Vector3 start = run.ghostAt();
    run.t.frames(240);
    Ghost& g = *run.ghost;
    EXPECT_TRUE(g.alive);
    for (Renderer* r : g._ren) EXPECT_TRUE(r->enabled()) << r->object()->name;
    EXPECT_FLOAT_EQ(g.origSpeed, 1.2f);  // the template's agent speed
    EXPECT_FLOAT_EQ(g._walkSpeed, g.origSpeed);
    EXPECT_FLOAT_EQ(g._runSpeed, g.origSpeed + 1.5f);
    EXPECT_EQ(g.routineState, 1);
    EXPECT_FLOAT_EQ(g.getComponent<NavAgent>()->speed, g._walkSpeed);
    EXPECT_NEAR(run.alpha(), 0.05f, 0.01f);
    EXPECT_GT(Vector3::distance(run.ghostAt(), start), 2) << "walked towards its next wander point";
  }
}

TEST(GhostFades, HideDuringShowTakesOverAndTheEyesKeepTheirAlpha) {
  GhostHall hall;
  // A part named "body" keeps its colour when she is tinted.
  hall.ghostChildren.push_back(boxPart("body"));
  GhostRun run(hall);
  Ghost& g = *run.ghost;
  std::size_t eye = 0;
  while (g._ren[eye]->object()->name != "Eye") ++eye;
  g.SetAlpha(1, true);
  g.HideFull();
  run.t.frames(5);
  const float midway = run.alpha();
  EXPECT_LT(midway, 0.9f);
  g.Show();
  g.Hide();
  run.t.frames(30);
  EXPECT_NEAR(run.alpha(), 0.05f, 0.03f);
  EXPECT_NEAR(g._ren[eye]->materialColor().a, midway, 0.1f);  // Hide leaves the eyes where the fade left them
  g.Bright();
  run.t.frames(30);
  EXPECT_NEAR(run.figure().materialColor().r, 0.35f, 0.03f);
  const Renderer& body = *run.t->find("Ghost/body")->getComponent<Renderer>();
  EXPECT_NEAR(body.materialColor().r, 1, 1e-4f);  // the body keeps its colour
}

// A ghost of five parts or more starts her fades from her fourth and fifth renderers, as such
// figures were authored; a skinned figure of one body and its eyes starts them from the body.
TEST(GhostFades, TheFadesStartFromTheFourthAndFifthPartsOrFromTheOneFigure) {
  struct Case {
    const char* what;
    int extraParts;
    // Below -1: the figure, her first renderer that is not an eye.
    int alphaFrom, colorFrom;
  };
  const Case cases[] = {{"the figure and its eyes", 0, -1, -1}, {"five parts", 3, 3, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GhostHall hall;
    for (int k = 0; k < c.extraParts; ++k)
      hall.ghostChildren.push_back(boxPart("Part" + std::to_string(k)));
    GhostRun run(hall);
    Ghost& g = *run.ghost;
    ASSERT_EQ(g._ren.size(), 2u + static_cast<std::size_t>(c.extraParts));
    auto from = [&](int index) -> Renderer& { return index < 0 ? run.figure() : *g._ren[static_cast<std::size_t>(index)]; };
    g.SetAlpha(1, true);
    from(c.alphaFrom).setAlpha(0.3f);
    g.HideFull();  // its first step, at once, sets every renderer to where the fade starts
    for (Renderer* r : g._ren) EXPECT_NEAR(r->materialColor().a, 0.3f, 1e-4f) << r->object()->name;
    from(c.colorFrom).setMaterialColor({0.6f, 0.6f, 0.6f, 0.3f});
    g.Bright();
    for (Renderer* r : g._ren) {
      if (r->object()->name == "Eye") continue;  // the eyes take no tint
      EXPECT_NEAR(r->materialColor().r, 0.6f, 1e-4f) << r->object()->name;
    }
  }
}

// A picture on the ghost (a glow about her head) is one of her renderers as her meshes are: off
// until she wakes, faint while she wanders, shown with her, and brightened with her head.
TEST(GhostFades, APictureOnTheGhostIsSwitchedFadedAndTintedWithHer) {
  GhostHall hall;
  hall.playerAt = {12, 0.98, 12};  // out of sight
  hall.ghostChildren.push_back({{"name", "Glow"}, {"position", {0, 1.3, 0}}, {"components", {{{"type", "SpriteRenderer"}}}}});
  GhostRun run(hall);
  SpriteRenderer& glow = *run.t->find("Ghost/Glow")->getComponent<SpriteRenderer>();
  EXPECT_FALSE(glow.enabled());
  EXPECT_NEAR(glow.color.a, 0.05f, 1e-4f);
  run.ghost->Show();
  run.ghost->Bright();
  run.t.frames(30);
  EXPECT_GT(glow.color.a, 0.9f);
  EXPECT_NEAR(glow.color.r, 0.35f, 0.03f);
  run.ghost->InitGhost(2);
  EXPECT_TRUE(glow.enabled());
  run.t.frames(30);  // the walk begins by hiding her
  EXPECT_NEAR(glow.color.a, 0.05f, 0.03f);
}

TEST(GhostContent, ALevelWithoutWhatTheGhostNeedsIsRefusedBeforeItRuns) {
  struct BadCase {
    const char* what;
    GhostHall hall;
  };
  GhostHall onePoint;
  onePoint.points = {{1, 1}, {1, 1}};
  GhostHall noPoints;
  noPoints.points = {};
  for (const auto& [what, hall] : {BadCase{"wander points", onePoint}, BadCase{"GhostPositions", noPoints}}) {
    TestWorld t;
    json scene = ghostHallScene(hall);
    if (hall.points.empty()) scene["objects"].erase(2);
    try {
      t.load(scene);
      ADD_FAILURE() << "loaded without " << what;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(what), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace gloam::test
