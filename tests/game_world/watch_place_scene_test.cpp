// With the real player: a watchable object goes to the watch mode, and an item taken into the
// inventory is placed on its spot.
#include <gtest/gtest.h>

#include "game/interaction/Interactable.h"
#include "game/interaction/objItemPlacement.h"
#include "game_interaction/player_level_rig.h"

namespace gloam::test {
namespace {

// Each test loads a level through loadPlayerLevel, gives it five frames, then calls Action() on a
// named object's Interactable, so no key press or aiming takes part. The outcome is read from the
// level's interactions or inventory, or from the scene tree. act checks neither of its lookups, so
// the name must exist and carry an Interactable.
void act(TestWorld& w, const std::string& name) { w->find(name)->getComponent<Interactable>()->Action(); }

TEST(WatchAndPlaceScene, AWatchableObjectIsHeldInTheWatchMode) {
  TestWorld w;
  PlayerLevel level = loadPlayerLevel(
      w, {blockAhead("Statue", 1, {with("Interactable", {{"_IconTemplate", iconTemplate()}}), with("objWatchable", {{"rotateOnPickup", false}})})});
  w.frames(5);
  act(w, "Statue");
  EXPECT_TRUE(level.interactions->_Watching);
  EXPECT_EQ(level.interactions->carriedObject->name, "Statue");
  EXPECT_FALSE(level.interactions->rotateOnPickup);
}

TEST(WatchAndPlaceScene, AnItemFromTheInventoryEndsOnItsSpot) {
  TestWorld w;
  nlohmann::json spot = blockAhead("Shelf", 1.2f,
                                   {with("Interactable", {{"itemName", "Figurine"}, {"_UseUpItem", true}, {"_IconTemplate", iconTemplate()}}),
                                    with("objItemPlacement", {{"item", "Figurine"}, {"placePosition", {0, 0.6, 0}}})});
  PlayerLevel level = loadPlayerLevel(w, {inventoryItem("Figurine", {0.5, 0.05, 1}), spot});
  w.frames(5);
  act(w, "Figurine");
  w.frames(120);
  ASSERT_TRUE(level.inventory->CheckForItemName("Figurine")) << "taken into the inventory";
  // The shelf names Figurine both as itemName and as the item it places, so the ASSERT above first
  // makes sure the inventory holds it.
  act(w, "Shelf");
  w.frames(180);
  // The path asks for a child of Shelf, so the local position below is measured from the shelf.
  SceneObject* placed = w->find("Shelf/Figurine");
  ASSERT_NE(placed, nullptr) << "kept under the spot";
  EXPECT_EQ(placed->localPosition(), Vector3(0, 0.6f, 0));
  EXPECT_TRUE(placed->activeInScene()) << "its use did not destroy it";
  EXPECT_FALSE(level.inventory->CheckForItemName("Figurine"));
}

}  // namespace
}  // namespace gloam::test
