// Items on the project's player template: the inventory row's slots and centring, the size an item
// takes in the row, uses until an item is gone, the panel that shows when the player looks down;
// the hand's drop onto a free floor and its refusal over a wall or with no floor below.
#include <gtest/gtest.h>

#include "game/interaction/InventoryMenu.h"
#include "game/interaction/objItemHands.h"
#include "game/interaction/objItemInventory.h"
#include "player_level_rig.h"
#include "runtime/input/input_system.h"
#include "runtime/physics/box_collider.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/sprite_renderer.h"

namespace gloam::test {
namespace {

objItemInventory& inventoryItemNamed(TestWorld& w, const char* name) {
  return *w->find(name)->getComponent<objItemInventory>();
}

TEST(ItemsScene, TheRowPlacesItemsInSlotsAndCentresThem) {
  TestWorld w;
  PlayerLevel l = loadPlayerLevel(w, {inventoryItem("Key", {3, 0.05, 0}), inventoryItem("Coin", {3, 0.05, 1}, {0.1, 0.1, 0.1}),
                                      inventoryItem("Note", {3, 0.05, 2})});
  w.frames(1);
  const Vector3 rest = l.inventory->object()->localPosition();
  inventoryItemNamed(w, "Key").Action();
  EXPECT_EQ(inventoryItemNamed(w, "Key")._CalcInvPosition, Vector3(0, 0, 0)) << "the first slot";
  w.frames(60);
  EXPECT_EQ(l.inventory->object()->localPosition(), rest) << "one item: the row stays";
  inventoryItemNamed(w, "Coin").Action();
  EXPECT_TRUE(w.log.contains("Reset Inventory Position"));
  EXPECT_NEAR(inventoryItemNamed(w, "Coin")._CalcInvPosition.x, 0.15f, 1e-6f);
  w.frames(120);  // the slide: 0.075 at 0.4 units a second
  EXPECT_NEAR(l.inventory->object()->localPosition().x, rest.x - 0.075f, 1e-4f) << "the two are centred";
  inventoryItemNamed(w, "Key").Action();  // a taken item is never taken again
  EXPECT_EQ(l.inventory->_items.size(), 2u);
  EXPECT_FALSE(inventoryItemNamed(w, "Coin").IsBusy());
}

TEST(ItemsScene, AnItemsLongestExtentTakesTheSlotSize) {
  struct Case {
    const char* name;
    nlohmann::json scale;
    float factor;
  };
  const Case cases[] = {
      {"long along x", {0.6, 0.1, 0.1}, 0.25f},
      {"tall", {0.1, 0.3, 0.1}, 0.5f},
      {"a cube, by its depth", {0.3, 0.3, 0.3}, 0.5f},
      {"wide and tall alike, by its depth", {0.3, 0.3, 0.1}, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld w;
    loadPlayerLevel(w, {inventoryItem("Thing", {3, 0.2, 0}, c.scale)});
    const objItemInventory& item = inventoryItemNamed(w, "Thing");
    const Vector3 expected = item._originalScale * c.factor;
    EXPECT_NEAR(item._calculatedScale.x, expected.x, 1e-5f);
    EXPECT_NEAR(item._calculatedScale.z, expected.z, 1e-5f);
  }
}

TEST(ItemsScene, UsesCountDownUntilTheItemIsGone) {
  struct Case {
    int counter;
    bool useUp;
    int usesKept;  // uses after which the item is still in the row (of three)
  };
  const Case cases[] = {{3, false, 2}, {1, false, 0}, {0, false, 3}, {0, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("counter " + std::to_string(c.counter) + (c.useUp ? ", used up" : ""));
    TestWorld w;
    PlayerLevel l = loadPlayerLevel(w, {inventoryItem("Key", {3, 0.05, 0}, {0.3, 0.1, 0.1}, {{"_useableCounter", c.counter}})});
    w.frames(1);
    inventoryItemNamed(w, "Key").Action();
    int kept = 0;
    for (int use = 0; use < 3; ++use) {
      l.inventory->UseItem("Key", c.useUp);
      if (l.inventory->CheckForItemName("Key")) ++kept;
    }
    EXPECT_EQ(kept, c.usesKept);
    w.frames(150);
    EXPECT_EQ(w->find("Key") != nullptr, c.usesKept == 3) << "a used item fades and goes";
  }
}

// Looking down at the panel with nothing in focus shows it with the items; an object coming into
// focus hides it again.
TEST(ItemsScene, ThePanelShowsWhenThePlayerLooksDownAtIt) {
  TestWorld w;
  PlayerLevel l = loadPlayerLevel(w, {inventoryItem("Key", {3, 0.05, 0}), blockAhead("Crate", 1.0f, {with("Interactable")})});
  w.frames(1);
  auto* panel = l.player->object()->getComponentInChildren<InventoryMenu>(true);
  ASSERT_NE(panel, nullptr);
  InputSystem& input = *w->system<InputSystem>();
  auto pitch = [&](float degrees) {
    input.overrideAxis(Axis::MouseY, -degrees / 2);
    w.frames(1);
    input.overrideAxis(Axis::MouseY, std::nullopt);
    w.frames(2);
  };
  pitch(40);
  EXPECT_FALSE(panel->_fadeIN) << "nothing in the row";
  pitch(-40);
  inventoryItemNamed(w, "Key").Action();
  w.frames(40);
  pitch(40);
  EXPECT_TRUE(panel->_fadeIN);
  EXPECT_TRUE(l.inventory->CheckFadeStatus());
  w.frames(40);
  EXPECT_GT(panel->_renderer->materialColor().a, 0.9f);
  EXPECT_NEAR(inventoryItemNamed(w, "Key")._meshRenderers.front()->material().color().a, 1, 1e-3f);
  pitch(-40);  // the crate comes into focus
  EXPECT_TRUE(l.interactions->IsObjectInFocus());
  EXPECT_FALSE(panel->_fadeIN);
  pitch(60);  // below the panel's band of pitches
  EXPECT_FALSE(panel->_fadeIN);
}

// The panel's background is whatever renderer its child "UI" carries: a mesh fades as a picture does.
TEST(ItemsScene, ThePanelsBackgroundMayBeAMesh) {
  TestWorld w;
  PlayerLevel l = loadPlayerLevel(w, {inventoryItem("Key", {3, 0.05, 0})});
  SceneObject* ui = l.player->object()->findChild("InventoryPanel/UI");
  ui->removeComponentNow(ui->getComponent<SpriteRenderer>());
  auto* background = ui->addComponent<MeshRenderer>();
  background->primitive = PrimitiveMesh::Quad;
  w.frames(1);
  inventoryItemNamed(w, "Key").Action();
  w.frames(40);
  EXPECT_EQ(background->material().color().a, 0) << "hidden while the player looks ahead";
  InputSystem& input = *w->system<InputSystem>();
  input.overrideAxis(Axis::MouseY, -20);
  w.frames(1);
  input.overrideAxis(Axis::MouseY, std::nullopt);
  w.frames(40);
  EXPECT_GT(background->material().color().a, 0.9f) << "shown when the player looks down at it";
}

TEST(ItemsScene, TheHandDropsOnlyOntoAFreeFloor) {
  struct Case {
    const char* name;
    bool wall;
    bool floor;
    bool dropped;
  };
  const Case cases[] = {{"free floor", false, true, true}, {"inside a wall", true, true, false}, {"over the void", false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld w;
    PlayerLevel l = loadPlayerLevel(w, {handItem("Stone", {2, 0.1, 0}), handItem("Stick", {-2, 0.1, 0})});
    w.frames(1);
    SceneObject* stone = w->find("Stone");
    stone->getComponent<objItemHands>()->Action();
    w.frames(40);
    ASSERT_TRUE(l.hand->CheckForItemName("Stone"));
    if (c.wall) {
      // A post of solid geometry where the held item hangs.
      SceneObject* post = w->createObject("Post");
      post->isStatic = true;
      post->setPosition(stone->position());
      post->addComponent<BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
    }
    if (!c.floor) w->find("Floor")->getComponent<BoxCollider>()->setEnabled(false);
    w.frames(3);
    EXPECT_EQ(l.hand->DropItem(), c.dropped);
    EXPECT_EQ(l.hand->CheckForItem(), !c.dropped);
    // Taking a second item first drops the held one, under the same conditions.
    if (!c.dropped) {
      w->find("Stick")->getComponent<objItemHands>()->Action();
      w.frames(2);
      EXPECT_TRUE(l.hand->CheckForItemName("Stone")) << "the held item could not leave the hand";
    }
  }
}

}  // namespace
}  // namespace gloam::test
