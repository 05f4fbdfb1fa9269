// The lamp switch: the light, the lamp's glow and the room's reflections switch together; a lamp
// without what it needs logs why and loses its switch.
#include <gtest/gtest.h>

#include "game/world/SwitchLight.h"
#include "runtime/render/light.h"
#include "runtime/render/material.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/reflection_probe.h"
#include "world_rig.h"

namespace gloam::test::world {
namespace {

// Builds the whole scene around the switch's own fields. The caller's fields are kept and the
// lamp, probe and sounds filled in. Lamp stays first in the list because withoutBulb reaches it by
// index.
json lampScene(json switchFields, bool baked = false, const char* probeMode = "Realtime") {
  // Callers may pass {}, which arrives as a null json; this first assignment turns it into an
  // object.
  switchFields["lamp"] = "Lamp";
  // Only a missing key gets the default. A caller that passes roomReflectionProbe as null keeps
  // the null, which is how the NoProbe row gets a switch with no probe.
  if (!switchFields.contains("roomReflectionProbe")) switchFields["roomReflectionProbe"] = "Probe";
  switchFields["lightOn"] = "sounds/switch.wav";
  switchFields["lightOff"] = "sounds/switch.wav";
  return {{"objects",
           {object("Lamp", {component("MeshRenderer", {{"primitive", "Sphere"}})},
                   {{"children", {object("Bulb", {component("Light", {{"intensity", 0.8}, {"baked", baked}})})}}}),
            object("Probe", {component("ReflectionProbe", {{"mode", probeMode}})}),
            object("Switch", {component("SwitchLight", switchFields)}, {{"position", {2, 1, 0}}})}}};
}

TEST(LampScene, SwitchingTurnsTheLightTheGlowAndTheReflectionsTogether) {
  TestWorld w;
  w.load(lampScene({{"GI_Strength", 3}}));
  w.frames(1);
  auto* sw = w->find("Switch")->getComponent<SwitchLight>();
  auto* light = w->find("Lamp/Bulb")->getComponent<Light>();
  auto* lamp = w->find("Lamp")->getComponent<MeshRenderer>();
  auto* probe = w->find("Probe")->getComponent<ReflectionProbe>();
  // Later counts are compared with this baseline, so draws requested while the scene started do
  // not matter.
  const int renders = probe->renderRequests();

  sw->SwitchThisLight();
  EXPECT_FALSE(sw->isOn) << "the content's default starts it lit, so the first switch darkens";
  EXPECT_FALSE(light->enabled());
  // The dark colour is a tiny value rather than zero, and the comparison is exact, so it has to go
  // through the same toGamma conversion here.
  const Color dark = Color(0.00001f, 0.00001f, 0.00001f).toGamma();
  EXPECT_EQ(lamp->material().getColor("_EmissionColor"), dark);
  EXPECT_EQ(lamp->emissiveLight, dark);
  EXPECT_EQ(probe->renderRequests(), renders + 1) << "reflections are drawn again at once";
  // These two waits bracket the second draw: 25 frames are about 0.42 s, too early, and 35 are
  // about 0.58 s, past the half second.
  w.frames(25);
  EXPECT_EQ(probe->renderRequests(), renders + 1);
  w.frames(10);
  EXPECT_EQ(probe->renderRequests(), renders + 2) << "and again half a second later";

  sw->SwitchThisLight();
  EXPECT_TRUE(sw->isOn);
  EXPECT_TRUE(light->enabled());
  // The bulb was loaded at 0.8. It comes back at 1, the value intensityFor gives for a GI_Strength
  // of 3.
  EXPECT_FLOAT_EQ(light->intensity, 1);
  const Color lit = Color(3, 3, 3).toGamma();
  EXPECT_EQ(lamp->material().getColor("_EmissionColor"), lit);
  EXPECT_EQ(lamp->emissiveLight, lit);
  bool clicked = false;
  // The scene declares no AudioSource, so the source is searched for among the root objects by
  // position instead of by name.
  for (const auto& r : w->roots())
    if (auto* s = r->getComponent<AudioSource>(); s && s->isPlaying() && r->position() == Vector3(2, 1, 0)) clicked = true;
  EXPECT_TRUE(clicked) << "the click sounds at the switch";
}

TEST(LampScene, IntensityFollowsTheGlowStrength) {
  // The strengths sit on both sides of each step: 2 gives 0.4 and 3 gives 1, 4 gives 1 and 5 gives
  // 1.5, 6 gives 1.5 and 6.5 gives 1.7.
  const std::pair<float, float> table[] = {{1, 0.4f}, {2, 0.4f}, {3, 1}, {4, 1}, {5, 1.5f}, {6, 1.5f}, {6.5f, 1.7f}, {20, 1.7f}};
  for (auto [strength, intensity] : table) EXPECT_FLOAT_EQ(SwitchLight::intensityFor(strength), intensity) << strength;
}

struct BadLamp {
  const char* name;
  json scene;
  // Every line listed must be logged; extra lines in the log do not fail the test.
  std::vector<const char*> lines;
};

class LampContent : public ::testing::TestWithParam<BadLamp> {};

TEST_P(LampContent, LogsEveryFaultAndRemovesTheSwitch) {
  TestWorld w;
  w.load(GetParam().scene);
  w.frames(2);
  for (const char* line : GetParam().lines) EXPECT_TRUE(w.log.contains(line)) << line;
  EXPECT_EQ(w->find("Switch")->getComponent<SwitchLight>(), nullptr);
  EXPECT_TRUE(w->find("Lamp/Bulb") == nullptr || w->find("Lamp/Bulb")->getComponent<Light>()->enabled())
      << "the lamp stays as it was";
}

const char* kNoLight = "No light component found nested for this house lamp. Continuing without this lightswitch..";
const char* kBakedLight =
    "This light has already been baked into lightmap. Realtime light switching won't work on this instance. If this is "
    "intentional, ignore this message";
const char* kNoProbe = "No reflection probe has been assigned for this lightswitch! This lightswitch won't function..";
const char* kBakedProbe =
    "This reflection probe is set to baked and lightswitch won't work in this room. If this is intentional (for "
    "example a baked scene), ignore this message, everything is good!";

// Index 0 is the Lamp of lampScene. Dropping its children removes the Bulb and its Light but
// leaves the lamp's renderer, so the missing light is the only fault.
json withoutBulb() {
  json s = lampScene({});
  s["objects"][0].erase("children");
  return s;
}

// The last row expects two lines from one switch, so checking must go on after the first fault.
INSTANTIATE_TEST_SUITE_P(
    Table, LampContent,
    ::testing::Values(BadLamp{"LampWithoutLight", withoutBulb(), {kNoLight}},
                      BadLamp{"BakedLight", lampScene({}, true), {kBakedLight}},
                      BadLamp{"NoProbe", lampScene({{"roomReflectionProbe", nullptr}}), {kNoProbe}},
                      BadLamp{"BakedProbe", lampScene({}, false, "Baked"), {kBakedProbe}},
                      BadLamp{"BakedLightAndBakedProbe", lampScene({}, true, "Baked"), {kBakedLight, kBakedProbe}}),
    [](const ::testing::TestParamInfo<BadLamp>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gloam::test::world
