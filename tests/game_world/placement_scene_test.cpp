// The item placement spot: the used item is kept, glides onto its spot turning the long way, and
// the spot stops being interactable; a spot without its item is refused as content.
#include <gtest/gtest.h>

#include "game/interaction/objItemPlacement.h"
#include "game_interaction/interactable_rig.h"
#include "runtime/core/content_error.h"
#include "runtime/render/material.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/shader.h"

namespace gloam::test {
namespace {

// The key starts one unit to the side of its place, at the same height. Its layer and its 350
// degree turn are there to be seen changing.
nlohmann::json key() {
  return {{"name", "Key"},
          {"layer", "Tool"},
          {"position", {1, 1.5, 0}},
          {"rotation", {0, 350, 0}},
          {"components", {part("MeshRenderer", {{"primitive", "Box"}})}}};
}

// The shelf stands at (0, 1, 0), so a placePosition of (0, 0.5, 0) means (0, 1.5, 0) in the world.
nlohmann::json spot(nlohmann::json placement) {
  return interactableObject("Shelf", {{"itemName", "Key"}}, {part("objItemPlacement", std::move(placement))}, {0, 1, 0});
}

TEST(PlacementScene, TheUsedItemGlidesOntoItsSpotTurningTheLongWay) {
  TestWorld w;
  LevelOptions o;
  o.interactables = {key(), spot({{"item", "Key"}, {"placePosition", {0, 0.5, 0}}, {"placeRotation", {0, 10, 0}}})};
  Level level = loadLevel(w, o);
  // The interactable asks for "Key" by itemName, so the inventory must hold it before the action.
  level.inventory->items = {"Key"};
  w.frames(1);
  SceneObject* shelf = w->find("Shelf");
  auto& place = *shelf->getComponent<objItemPlacement>();
  shelf->getComponent<Interactable>()->Action();
  EXPECT_EQ(level.inventory->used, std::vector<std::string>{"Key"});
  SceneObject* item = w->find("Shelf/Key");
  ASSERT_NE(item, nullptr) << "kept under the spot";
  EXPECT_EQ(item->layer, 0);
  EXPECT_EQ(item->position(), Vector3(1, 1.5f, 0)) << "where it was in the world";
  EXPECT_EQ(item->getComponent<MeshRenderer>()->material().shader(), Shader::find("Unlit/Texture"));
  // From (1, 1.5, 0) to (0, 1.5, 0) is 1 unit; at 1.7 units a second the glide takes about 0.59 s.
  const float duration = Vector3(1, 0, 0).magnitude() / 1.7f;
  EXPECT_FLOAT_EQ(place.timeTakenDuringLerp, duration);
  w.frames(1);
  EXPECT_EQ(shelf->getComponent<Interactable>(), nullptr) << "no longer interactable";
  while (Time::time() < place._timeStartedLerping + duration / 2) w.frames(1);
  // Halfway between 350 and 10 as plain numbers is 180. The short way round would be near 0 at
  // this moment.
  EXPECT_NEAR(item->localEulerAngles().y, 180, 8) << "from 350 down to 10, not across 0";
  // A full second is more than the half glide still to go, so the item has arrived and the exact
  // position can be compared.
  w.frames(60);
  EXPECT_FALSE(place._isLerping);
  EXPECT_EQ(item->localPosition(), Vector3(0, 0.5f, 0));
  EXPECT_NEAR(item->localEulerAngles().y, 10, 1e-3);
}

TEST(PlacementScene, ASpotWithoutItsItemIsAContentError) {
  TestWorld w;
  try {
    w.load({{"objects", {spot(nlohmann::json::object())}}});
    FAIL() << "loaded";
  } catch (const ContentError& e) {
    // Component indices start at zero: the placement part is the fourth on the shelf, after those
    // interactableObject puts before it.
    EXPECT_EQ(e.where(), "objects[0].components[3]");
    EXPECT_NE(e.fault().find("no item to place"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace gloam::test
