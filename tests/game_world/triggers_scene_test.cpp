// Event triggers in a level with the real player: fired once by walking in or looking at a
// marker, held until their sound and teleport are over, tied to a stage, and the safety volume
// that catches a player who fell through the floor.
#include <gtest/gtest.h>

#include "game/world/Eventer.h"
#include "game/world/EventerCollision.h"
#include "game/world/EventerRaycast.h"
#include "trigger_rig.h"

namespace gloam::test {
namespace {

using nlohmann::json;

std::size_t lineIndex(const LogCapture& log, const std::string& line) {
  const auto& lines = log.lines();
  return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

TEST(Trigger, AStageTriggerFiresOnlyInItsStageAfterMovingTheStoryOnAndNeverAgain) {
  json lamp = {{"name", "Lamp"}, {"active", false}};
  json trigger = triggerObject("Slam", {0, 1, 0},
                               {triggerPart("Eventer", {{"atStage", 3}, {"goToNextStage", true}}),
                                triggerPart("Event_ObjectSwitch", {{"_TargetObject", "Lamp"}, {"_State", true}})});
  TriggerRun run(triggerLevel({lamp, trigger}, 2));
  auto& management = *run.t->find("Management")->getComponent<Management>();
  run.walkTo({0, 0.98f, 0});
  EXPECT_FALSE(run.on("Lamp"));  // stage 2: ignored
  management.Stage = 3;
  run.t.frames(5);
  EXPECT_FALSE(run.on("Lamp"));  // still inside: the sensor stays on, nothing new
  run.walkTo({0, 0.98f, -6});
  run.walkTo({0, 0.98f, 0});
  EXPECT_TRUE(run.on("Lamp"));
  EXPECT_LT(lineIndex(run.t.log, "Go To Stage 4"), lineIndex(run.t.log, "Event called Slam Activated"));
  EXPECT_FALSE(run.on("Slam"));  // nothing to wait for: off at once
}

TEST(Trigger, ATriggerStaysOnForItsSoundAndItsVisionThenSwitchesOff) {
  json spot = {{"name", "Spot"}, {"position", {10, 0.98, 10}}};
  json sounding = triggerObject("Moan", {0, 1, 0},
                                {triggerPart("AudioSource", {{"playOnAwake", false}}), triggerPart("Eventer"),
                                 triggerPart("Event_Audio", {{"_Clip", "sounds/ghost_end.wav"}})});
  json vision = triggerObject("Vision", {-8, 1, 0}, {triggerPart("Eventer"), triggerPart("Event_Teleport", {{"_Target", "Spot"}, {"Timer", 5}})});
  TriggerRun run(triggerLevel({spot, sounding, vision}));
  run.walkTo({0, 0.98f, 0});
  run.seconds(2.2f);
  EXPECT_TRUE(run.on("Moan"));  // the 2.4 s sound still plays
  run.seconds(0.4f);
  EXPECT_FALSE(run.on("Moan"));

  run.walkTo({-8, 0.98f, 0}, 1);
  run.seconds(0.3f);
  EXPECT_NEAR(run.player->position().x, 10, 0.1f);  // sees the other place
  run.seconds(5.0f);
  EXPECT_NEAR(run.player->position().x, -8, 0.1f);  // and is back on the exact spot
  EXPECT_TRUE(run.on("Vision"));
  run.seconds(0.3f);
  EXPECT_FALSE(run.on("Vision"));
}

TEST(Trigger, ALookSensorFiresWithinTwentyUnitsAndBothSensorsMustBeOnTogether) {
  auto marked = [](const char* name, json at) {
    return json{{"name", name}, {"tag", "EventRaycast"}, {"position", at},
                {"components", {triggerPart("BoxCollider", {{"size", {3, 3, 0.2}}}), triggerPart("EventerRaycast")}}};
  };
  json nearLamp = {{"name", "NearLamp"}, {"active", false}};
  json farLamp = {{"name", "FarLamp"}, {"active", false}};
  json seen = triggerObject("Seen", {30, 1, 30},
                            {triggerPart("Eventer"), triggerPart("Event_ObjectSwitch", {{"_TargetObject", "NearLamp"}})}, false,
                            {marked("Painting", {-30, 0.6, -25})});
  json far = triggerObject("Far", {-30, 1, 30},
                           {triggerPart("Eventer"), triggerPart("Event_ObjectSwitch", {{"_TargetObject", "FarLamp"}})}, false,
                           {marked("FarPainting", {40, 0.6, -7})});
  // The painting hangs 6 units ahead of the player; the far one 21 units ahead in another row.
  TriggerRun run(triggerLevel({nearLamp, farLamp, seen, far}));
  run.t.frames(2);
  EXPECT_TRUE(run.on("NearLamp"));
  run.walkTo({10, 0.98f, -28});
  EXPECT_FALSE(run.on("FarLamp"));

  // Volume and look together: either alone does not fire it.
  json both = triggerObject("Both", {0, 1, 12},
                            {triggerPart("Eventer"), triggerPart("Event_ObjectSwitch", {{"_TargetObject", "BothLamp"}})}, true,
                            {marked("Mark", {0, 0.6, -4})});
  TriggerRun run2(triggerLevel({json{{"name", "BothLamp"}, {"active", false}}, both}, -1, {0, 0.98, 30}));
  run2.walkTo({0, 0.98f, 13});  // in the volume, the mark behind
  EXPECT_FALSE(run2.on("BothLamp"));
  run2.walkTo({0, 0.98f, 16});
  run2.player->setRotation(Quaternion::euler({0, 180, 0}));
  run2.t.frames(3);  // looking at the mark, out of the volume
  EXPECT_FALSE(run2.on("BothLamp"));
  run2.walkTo({0, 0.98f, 12.5f});
  EXPECT_TRUE(run2.on("BothLamp"));
}

TEST(Trigger, MissingPartsAreReportedAndAFallThroughTheFloorIsCaught) {
  json orphan = {{"name", "Orphan"}, {"layer", "Ignore Raycast"}, {"components", {triggerPart("BoxCollider", {{"isTrigger", true}}), triggerPart("EventerCollision")}}};
  json glitch = {{"name", "Glitch"}, {"layer", "Ignore Raycast"}, {"position", {0, -6, 0}},
                 {"components", {triggerPart("BoxCollider", {{"isTrigger", true}, {"size", {60, 2, 60}}}), triggerPart("GlitchCheck")}}};
  TriggerRun run(triggerLevel({orphan, glitch}, -1, {3, 0.98, 4}));
  EXPECT_FALSE(run.on("Orphan"));  // a sensor with no trigger above it
  const float startHeight = run.player->position().y;
  run.walkTo({5, -6, 2}, 1);
  EXPECT_TRUE(run.t.log.contains("GlitchCollision!"));
  // Put 0.2 above the start height; the movement controller may settle it onto the floor at once.
  EXPECT_GE(run.player->position().y, startHeight - 0.01f);
  EXPECT_LE(run.player->position().y, startHeight + 0.25f);
  EXPECT_NEAR(run.player->position().x, 5, 0.05f);

  // A "Management" without its game manager: the trigger goes away.
  TestWorld t;
  t.load(json{{"objects", {{{"name", "Management"}},
                            triggerObject("Lonely", {0, 1, 0}, {triggerPart("Eventer")})}}});
  t.frames(2);
  EXPECT_TRUE(t.log.contains("Component Missing!"));
  EXPECT_EQ(t->find("Lonely"), nullptr);  // removed, not merely switched off

  // An event list naming something that is not there stops the level before it runs.
  TestWorld bad;
  json call = {{"target", "Floor"}, {"type", "Event_Teleport"}, {"method", "Vanish"}};
  EXPECT_THROW(bad.load(triggerLevel({triggerObject("Broken", {0, 1, 0}, {triggerPart("Eventer", {{"_Action", {call}}})})})), ContentError);
}

}  // namespace
}  // namespace gloam::test
