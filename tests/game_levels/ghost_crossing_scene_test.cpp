// Each excursion lets the player see the ghost before she hunts: a trigger on the way in sends her
// figure walking across the player's view, ahead of him, and takes it away at the end of its walk,
// while the level's own ghost has not yet come for him.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/enemies/Ghost.h"
#include "game/player/Player.h"
#include "game/world/Event_ObjectSwitch.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

const char* const kCrossingLevels[] = {"Level_2", "Level_3", "Level_4", "Level_5", "Level_6"};

SceneObject* rootNamed(TestWorld& w, const std::string& name) {
  for (const auto& r : w->roots())
    if (r->name == name) return r.get();
  return nullptr;
}

class GhostCrossing : public ::testing::TestWithParam<const char*> {};

TEST_P(GhostCrossing, HerFigureWalksAcrossThePlayersViewAheadOfHimAndIsGoneBeforeSheHunts) {
  TestWorld w;
  w->loadSceneNow(GetParam());
  w.frames(2);
  SceneObject* crossing = rootNamed(w, "GhostCrossing");
  ASSERT_NE(crossing, nullptr);
  // Her cue: a trigger on the way in (the one the player starts in has fired already).
  const SceneObject* cue = nullptr;
  for (const auto& r : w->roots())
    if (const auto* s = r->getComponent<Event_ObjectSwitch>(); s && s->_TargetObject.get() == crossing && s->_State) cue = r.get();
  ASSERT_NE(cue, nullptr) << "no trigger switches her walk on";
  EXPECT_EQ(crossing->activeSelf(), !cue->activeSelf()) << "she walks once her cue has fired, not before";

  // The player steps into the cue as he comes, looking the way the level faces him.
  Player& player = *w->findComponent<Player>();
  const Vector3 eye = {cue->position().x, player.object()->position().y, cue->position().z};
  const Vector3 ahead = player.object()->forward();
  player.SetNewPosition(eye, true);
  w.frames(5);
  ASSERT_TRUE(crossing->activeInScene());
  SceneObject* walker = crossing->findChild("Walker");
  ASSERT_NE(walker, nullptr);
  const Ghost* ghost = w->findWithTag("Ghost") ? w->findWithTag("Ghost")->getComponent<Ghost>() : nullptr;

  float nearest = 1e9f, farthest = 0, leftmost = 1e9f, rightmost = -1e9f;
  int frames = 0;
  for (; rootNamed(w, "GhostCrossing") && frames < 60 * 30; ++frames) {
    const Vector3 to = walker->position() - eye;
    const Vector3 flat = Vector3{to.x, 0, to.z};
    const float distance = flat.magnitude();
    const float cosine = Vector3::dot(flat / distance, ahead);
    // Her bearing from the line of sight, where she is in front of him.
    if (cosine > std::cos(35 * kPi / 180)) {
      const float side = Vector3::dot(flat, Vector3::cross(Vector3::up(), ahead));
      leftmost = std::min(leftmost, side);
      rightmost = std::max(rightmost, side);
      nearest = std::min(nearest, distance);
      farthest = std::max(farthest, distance);
    }
    if (ghost) {
      EXPECT_NE(ghost->routineState, 2) << "the ghost hunts before her figure is gone";
    }
    w.frames(1);
  }
  EXPECT_LT(frames, 60 * 30) << "still walking after 30 s";
  EXPECT_GT(rightmost - leftmost, 2.0f) << "she does not cross the view";
  EXPECT_GT(nearest, 3.0f) << "she walks into him";
  EXPECT_LT(farthest, 20.0f) << "too far off in the dark to be seen";
}

INSTANTIATE_TEST_SUITE_P(Excursions, GhostCrossing, ::testing::ValuesIn(kCrossingLevels),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace gloam::test
