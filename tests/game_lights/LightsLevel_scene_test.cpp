// The "Lights" level: a lamp of every light kind, each animating, and the filter showcase on the
// player's camera stepping through every image filter on the F key.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <set>

#include "game/filters/FilterShowcase.h"
#include "game/lights/LightBehavior.h"
#include "runtime/audio/audio_source.h"
#include "runtime/content/registry.h"
#include "runtime/input/input_system.h"
#include "runtime/render/camera.h"
#include "runtime/render/light.h"
#include "runtime/ui/text.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

// Every registered light kind that content can place.
std::set<std::string> lightKinds() {
  // Collects the names of types that have an add function and descend from LightBehavior. Each
  // type's chain is walked upwards from info.base, not from the type itself, so LightBehavior is
  // not counted as one of its own kinds.
  std::set<std::string> kinds;
  const TypeInfo* base = Registry::instance().find(std::type_index(typeid(LightBehavior)));
  for (const auto& [name, info] : Registry::instance().types())
    for (const TypeInfo* t = info.base; info.add && t; t = t->base)
      if (t == base) kinds.insert(name);
  return kinds;
}

TEST(LightsLevel, HasALampOfEveryKindAndEachOneAnimates) {
  TestWorld w;
  w->loadSceneNow("Lights");
  std::map<std::string, LightBehavior*> lamps;
  for (LightBehavior* lamp : w->findComponents<LightBehavior>()) {
    // typeid on the dereferenced pointer gives the lamp's real class rather than LightBehavior, so
    // the map is keyed by the concrete kind's registered name.
    const TypeInfo* type = Registry::instance().find(std::type_index(typeid(*lamp)));
    EXPECT_TRUE(lamps.emplace(type->name, lamp).second) << "one lamp of each kind: " << type->name;
  }
  std::set<std::string> placed;
  for (const auto& [name, lamp] : lamps) placed.insert(name);
  // Comparing whole sets fails both ways: for a registered kind with no lamp in the level, and for
  // a lamp whose type lightKinds() leaves out.
  EXPECT_EQ(placed, lightKinds());
  EXPECT_EQ(placed.size(), 19u);

  std::map<std::string, std::set<std::string>> looks;  // every colour and place each lamp showed
  for (int frame = 0; frame < 900; ++frame) {
    w.frames(1);
    for (const auto& [name, lamp] : lamps) {
      std::ostringstream look;
      // Colour and position go into one string, so a lamp counts as animating if either changes. A
      // lamp that stays still leaves a single string after 900 frames and fails the check below.
      look << lamp->thisLight->color << lamp->object()->position();
      looks[name].insert(look.str());
    }
  }
  for (const auto& [name, seen] : looks) EXPECT_GT(seen.size(), 1u) << name << " never changed";
  EXPECT_FALSE(w.log.contains("ERROR:"));
  EXPECT_NE(lamps["Thunder"]->getComponent<AudioSource>(), nullptr) << "the thunder has its clap";
  EXPECT_FALSE(w.log.contains("ERROR: targetLocation was null, MoveOneWay"));
}

TEST(LightsLevel, TheShowcaseStepsThroughEveryFilterOnThePlayersCamera) {
  TestWorld w;
  w->loadSceneNow("Lights");
  w.frames(2);
  ASSERT_NE(Camera::main()->object()->getComponent<ShowcaseFilter>(), nullptr);
  auto* showcase = w->findComponent<FilterShowcase>();
  EXPECT_EQ(showcase->filterCount(), 45);
  std::set<std::string> shown;
  for (int i = 0; i < showcase->filterCount(); ++i) {
    // The key is down for one frame and up for the next, so each pass of the loop is a separate
    // press and not one long hold.
    w->system<InputSystem>()->reportKey(Key::F, true);
    w.frames(1);
    w->system<InputSystem>()->reportKey(Key::F, false);
    w.frames(1);
    ASSERT_NE(showcase->shown(), nullptr);
    EXPECT_TRUE(showcase->shown()->material()) << showcase->shownName() << " drew nothing";
    shown.insert(showcase->shownName());
    EXPECT_EQ(w->find("Hud/FilterName")->getComponent<Text>()->text, showcase->shownName());
  }
  // The names are kept in a set, so 45 presses giving 45 entries means no filter came up twice and
  // none was passed over.
  EXPECT_EQ(shown.size(), 45u);
  w->system<InputSystem>()->reportKey(Key::F, true);
  w.frames(1);
  EXPECT_EQ(showcase->shown(), nullptr) << "back to the plain view";
}

}  // namespace
}  // namespace gloam::test
