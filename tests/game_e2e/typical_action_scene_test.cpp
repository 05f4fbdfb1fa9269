// The typical action in the Sandbox, run in-process with the scripted input of the end-to-end runs:
// the key is taken from the podium into the inventory, the locked cellar door gives the positive
// reticle and "Unlock Cellar door", the action unlocks it and it swings away from the player, who
// walks through; the candle is carried and the figurine watched. Positions and looks are read
// here; the program reports the log lines.
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/core/Settings.h"
#include "game/interaction/Hand.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/Interactions.h"
#include "game/interaction/Inventory.h"
#include "game/player/ReticleSprite.h"
#include "game/player/Underline.h"
#include "game/world/objDoor.h"
#include "runtime/input/input_system.h"
#include "runtime/ui/text.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

struct SandboxRun {
  SceneObject* player = nullptr;
  Interactions* interactions = nullptr;
  Inventory* inventory = nullptr;
  objDoor* door = nullptr;
};

SandboxRun loadSandbox(TestWorld& w, const char* script, bool touchscreen) {
  if (touchscreen) {
    auto settings = std::make_unique<SceneObject>("Settings");
    settings->setTag("Settings");
    settings->addComponent<Settings>();
    w->addTree(std::move(settings));
  }
  if (script) w->system<InputSystem>()->loadScript(fixture(std::string("game_e2e/fixtures/") + script));
  w->loadSceneNow("Sandbox");
  SandboxRun r;
  r.player = w->findWithTag("Playr");
  if (!r.player) throw std::runtime_error("no player in the Sandbox");
  r.interactions = r.player->getComponentInChildren<Interactions>(true);
  r.inventory = r.player->getComponentInChildren<Inventory>(true);
  r.door = w->find("Doors/CellarDoor")->getComponent<objDoor>();
  return r;
}

std::string underline(const SandboxRun& r) {
  const Underline* u = r.interactions->myUnderline.get();
  return u && u->tex && u->tex->enabled() ? u->tex->text : "";
}

TEST(TypicalActionScene, KeyTakenDoorUnlockedAndWalkedThrough) {
  struct Case {
    const char* mode;
    const char* script;
    bool touchscreen;
  };
  const Case cases[] = {{"developer", "typical_developer.json", false}, {"touchscreen", "typical_touch.json", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    TestWorld w;
    SandboxRun r = loadSandbox(w, c.script, c.touchscreen);
    w.frames(168);
    ASSERT_TRUE(r.interactions->IsObjectInFocus()) << "looking at the key from " << r.player->position();
    EXPECT_EQ(underline(r), "Key");
    w.frames(60);
    ASSERT_TRUE(r.inventory->CheckForItemName("Key")) << "taken into the inventory";
    EXPECT_EQ(w->find("Objects/Key"), nullptr) << "the key now lives in the row";
    w.frames(160);
    ASSERT_TRUE(r.interactions->IsObjectInFocus()) << "looking at the door from " << r.player->position();
    EXPECT_EQ(r.interactions->_ReticleSprite->_Status, ReticleSprite::kPositive);
    EXPECT_EQ(underline(r), "Unlock Cellar door");
    w.frames(30);
    auto* lock = r.door->getComponent<Interactable>();
    EXPECT_FALSE(lock->locked);
    EXPECT_EQ(r.door->doorStatus, 1) << "opened away from the player, into the east room";
    EXPECT_FALSE(r.inventory->HasAnyItems()) << "the key is used up";
    w.frames(230);
    EXPECT_GT(r.player->position().x, 5) << "walked through into the east room";
  }
}


// In the first room: the candle on the table goes into the hand, the figurine beside it is watched,
// turning, and put back where it stood.
TEST(TypicalActionScene, TheCandleIsCarriedAndTheFigurineWatchedAndPutBack) {
  TestWorld w;
  SandboxRun r = loadSandbox(w, nullptr, false);
  w.frames(70);
  r.player->setPosition({-2.6f, 0.98f, -2.2f});
  // The yaw on the player; the pitch through the mouse look, one frame's worth of "Mouse Y".
  InputSystem& input = *w->system<InputSystem>();
  float pitched = 0;
  auto look = [&](float yaw, float pitch) {
    r.player->setEulerAngles({0, yaw, 0});
    input.overrideAxis(Axis::MouseY, (pitched - pitch) / 2);
    w.frames(1);
    input.overrideAxis(Axis::MouseY, std::nullopt);
    pitched = pitch;
    w.frames(2);
  };
  look(194, 30);
  ASSERT_EQ(underline(r), "Candle");
  r.interactions->Action();
  w.frames(40);
  Hand* hand = r.player->getComponentInChildren<Hand>(true);
  ASSERT_TRUE(hand->CheckForItemName("Candle"));
  EXPECT_EQ(w->find("Objects/Candle"), nullptr) << "carried in the hand's slot";

  SceneObject* figurine = w->find("Objects/Figurine");
  const Vector3 home = figurine->position();
  look(166, 30);
  ASSERT_EQ(underline(r), "Figurine");
  r.interactions->Action();
  EXPECT_TRUE(r.interactions->_Watching);
  w.frames(60);
  const Quaternion turned = figurine->rotation();
  w.frames(30);
  EXPECT_GT(Quaternion::angle(turned, figurine->rotation()), 10) << "turning while watched";
  r.interactions->Action();
  w.frames(50);
  EXPECT_EQ(r.interactions->carriedObject.get(), nullptr);
  EXPECT_LT(Vector3::distance(figurine->position(), home), 0.01f) << "put back";
  EXPECT_TRUE(hand->CheckForItemName("Candle")) << "the candle stayed in the hand";
}

}  // namespace
}  // namespace gloam::test
