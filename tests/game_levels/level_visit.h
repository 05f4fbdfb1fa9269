#pragma once
// A story level loaded for a scene test of its visit: its objects by path, the player's action on
// one of them, a step of the player's feet into a place, and the stage it is at.
#include <gtest/gtest.h>

#include <string_view>

#include "game/interaction/Interactable.h"
#include "game/player/Player.h"
#include "game/story/Management.h"
#include "support/test_world.h"

namespace gloam::test {

class LevelVisit : public ::testing::Test {
 protected:
  void load(std::string_view scene) {
    w_->loadSceneNow(std::string(scene));
    w_.frames(2);
  }
  SceneObject& object(std::string_view path) {
    SceneObject* o = w_->find(path);
    EXPECT_TRUE(o) << path;
    return *o;
  }
  // The action as the focus logic hands it on, then `frames` to settle (an item's glide, a swing).
  void use(std::string_view path, int frames = 90) {
    object(path).getComponent<Interactable>()->Action();
    w_.frames(frames);
  }
  // Puts the player's feet at the point and lets a few physics steps see the trigger there.
  void stepInto(Vector3 feet) {
    w_->findComponent<Player>()->SetNewPosition(feet + Vector3{0, 0.98f, 0}, true);
    w_.frames(10);
  }
  int stage() { return w_->findComponent<Management>()->Stage; }

  TestWorld w_;
};

}  // namespace gloam::test
