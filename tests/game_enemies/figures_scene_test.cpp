// The ghost's and the walking enemy's figures as their templates place them: a skinned body and
// its eyes each, within what a phone can draw of them (several enemies come at once in the
// hospital and the school), their joints all there, every animation state the game plays present
// and moving joints that exist, the enemy's walk carrying him by root motion, and the ghost's
// head, where her sight starts, up at the top of her figure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/animation/animation_clip.h"
#include "runtime/animation/animation_controller.h"
#include "runtime/animation/animator.h"
#include "runtime/render/mesh.h"
#include "runtime/render/skinned_mesh_renderer.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

using nlohmann::json;

struct Figure {
  const char* name;
  // What one figure may cost: the triangles drawn and the renderers (draw calls).
  int mostTriangles, mostDraws;
  std::vector<std::string> states;
};

const Figure kFigures[] = {
    {"Ghost", 8000, 2, {"_idle", "walk_forward", "run_forward", "roar", "attack1", "attack2", "attack3"}},
    {"Enemy", 6000, 2, {"idle", "walk", "attack1", "attack2", "attack3", "shout", "hit1", "hit2", "hit3", "death1",
                        "death2", "death3", "dead"}},
};

// The figure on a floor, with what its behaviour needs to stand (the ghost's wander points); no
// player, so the enemy's behaviour stands down and leaves its animation alone.
json figureScene(const std::string& name) {
  json scene = json::parse(R"({"objects": [
      {"name": "Floor", "static": true, "position": [0, -0.5, 0],
       "components": [{"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]},
      {"name": "GhostPositions", "tag": "GhostPositions",
       "children": [{"name": "A", "position": [-3, 0, 0]}, {"name": "B", "position": [3, 0, 0]}]}]})");
  scene["objects"].push_back({{"name", name}, {"template", "templates/" + name}});
  return scene;
}

class FigureTemplate : public ::testing::TestWithParam<Figure> {};

TEST_P(FigureTemplate, IsOneSkinnedBodyAndItsEyesWithinItsCostAndPlaysEveryStateOnItsJoints) {
  const Figure& f = GetParam();
  TestWorld t;
  t.load(figureScene(f.name));
  t.frames(1);
  SceneObject& root = *t->find(f.name);
  int draws = 0, triangles = 0;
  for (Renderer* r : root.getComponentsInChildren<Renderer>(true)) {
    auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(r);
    ASSERT_NE(skinned, nullptr) << r->object()->name << " is not a part of the skinned figure";
    EXPECT_TRUE(skinned->posable()) << r->object()->name << ": " << skinned->unfit();
    ASSERT_NE(skinned->mesh(), nullptr);
    ++draws;
    triangles += skinned->mesh()->triangleCount();
  }
  EXPECT_LE(draws, f.mostDraws);
  EXPECT_LE(triangles, f.mostTriangles);

  const Animator& animator = *root.getComponent<Animator>();
  ASSERT_NE(animator.controller, nullptr);
  for (const std::string& state : f.states) EXPECT_GE(animator.controller->state(state), 0) << "no state " << state;
  for (const ControllerState& s : animator.controller->states) {
    EXPECT_GT(s.clip->length, 0) << s.name;
    for (const ClipTrack& track : s.clip->tracks)
      EXPECT_NE(track.path.empty() ? &root : root.findChild(track.path), nullptr) << s.name << " moves no " << track.path;
  }
}

INSTANTIATE_TEST_SUITE_P(Figures, FigureTemplate, ::testing::ValuesIn(kFigures),
                         [](const ::testing::TestParamInfo<Figure>& info) { return std::string(info.param.name); });

TEST(FigureTemplates, TheEnemysWalkCarriesHimAndTheGhostsHeadIsAtTheTopOfHerFigure) {
  TestWorld t;
  t.load(figureScene("Enemy"));
  t.frames(1);
  SceneObject& enemy = *t->find("Enemy");
  const Vector3 start = enemy.position();
  enemy.getComponent<Animator>()->play("walk");
  t.frames(120);
  const Vector3 walked = enemy.position() - start;
  EXPECT_NEAR(walked.z, 2.2f, 0.25f) << "1.1 m a second along his forward";
  EXPECT_NEAR(walked.x, 0, 0.05f);

  TestWorld g;
  g.load(figureScene("Ghost"));
  g.frames(1);
  SceneObject& ghost = *g->find("Ghost");
  const SceneObject* head = nullptr;
  ghost.visit(true, [&](const SceneObject& o) {
    if (o.name == "head") head = &o;
    return !head;
  });
  ASSERT_NE(head, nullptr);
  // Her origin stands half a metre above the ground, as her agent holds it.
  EXPECT_GT(head->position().y - (ghost.position().y - 0.5f), 1.45f);
}

}  // namespace
}  // namespace gloam::test
