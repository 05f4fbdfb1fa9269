/*
 * Each case loads the rig from player_rig.h into a fresh world, hits or heals the player, and
 * checks what follows: health, voice and heartbeat sources, damage overlays, controls and the
 * screen fader. HP changes within the call itself, while the overlays need frames to fade, so the
 * tests step 60 frames before they compare the faded alphas. A frame counts as a sixtieth of a
 * second, which puts the ten-second wait of the automatic regain at 600 frames, and the tests look
 * on both sides of it.
 */
#include <gtest/gtest.h>

#include "game/player/ImageFade.h"
#include "game/player/RBCharacterController.h"
#include "player_rig.h"
#include "runtime/audio/audio_source.h"
#include "runtime/ui/picture.h"
#include "runtime/xr/screen_fader.h"

namespace gloam::test {
namespace {

using nlohmann::json;

float overlayAlpha(TestWorld& w, int n) {
  return w->find("Player/Head/Eyes/Camera/FXCanvas/Damage" + std::to_string(n))->getComponent<Picture>()->color.a;
}

// Overlay alphas after the reactions have had a second to fade.
struct Overlays {
  bool one, two, three;
};

// The limits leave a gap on purpose: an overlay still in mid-fade, say at 0.3, fails both as shown
// and as hidden.
void expectOverlays(TestWorld& w, Overlays shown) {
  bool expected[] = {shown.one, shown.two, shown.three};
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(testing::Message() << "overlay " << n);
    if (expected[n - 1])
      EXPECT_GT(overlayAlpha(w, n), 0.5f);
    else
      EXPECT_LT(overlayAlpha(w, n), 0.01f);
  }
}

PlayerRigOptions regaining() {
  PlayerRigOptions o;
  o.playerFields = {{"_AutomaticHPRegain", true}};
  return o;
}

TEST(PlayerHealth, DamageFollowsTheDifficultyAndIsUnchangedWithoutSettings) {
  struct Case {
    std::optional<int> difficulty;
    int strength, cost;
  };
  // Without settings, and at difficulty 2, the cost equals the strength. Difficulty 1 matches half
  // the strength rounded up, so 3 costs 2, and difficulty 3 adds one point, so 2 costs 3.
  const Case cases[] = {{std::nullopt, 1, 1}, {std::nullopt, 3, 3}, {1, 1, 1}, {1, 2, 1}, {1, 3, 2},
                        {2, 1, 1},            {2, 3, 3},            {3, 1, 2}, {3, 2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty.value_or(0) << " strength " << c.strength);
    for (bool ghost : {false, true}) {
      TestWorld w;
      PlayerRigOptions o;
      if (c.difficulty) o.settings = json{{"difficulty", *c.difficulty}};
      Player& p = loadPlayer(w, o);
      // Ten points are more than the largest cost in the table, so no row kills the player and the
      // difference shows the whole cost.
      p.HP = 10;
      if (ghost)
        p.GetHitGhost(c.strength);
      else
        p.GetHit(c.strength);
      EXPECT_EQ(p.HP, 10 - c.cost) << (ghost ? "ghost" : "enemy");
    }
  }
}

TEST(PlayerHealth, HitsReactToTheExactHealthReached) {
  struct Case {
    int strength;
    int hp;
    Overlays overlays;
    bool heartbeatPlays;
    float heartbeatVolume;
  };
  // The heartbeat starts only at 3; a larger first hit raises a volume that is not playing yet.
  const Case cases[] = {{1, 3, {true, false, false}, true, 0.5f},
                        {2, 2, {false, true, false}, false, 0.7f},
                        {3, 1, {false, false, true}, false, 0.7f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "strength " << c.strength);
    TestWorld w;
    Player& p = loadPlayer(w);
    p.GetHit(c.strength);
    EXPECT_EQ(p.HP, c.hp);
    EXPECT_TRUE(p.alive);
    EXPECT_TRUE(p._Voice->isPlaying()) << "a hit sound";
    w.frames(60);
    expectOverlays(w, c.overlays);
    EXPECT_EQ(p._Heartbeat->isPlaying(), c.heartbeatPlays);
    EXPECT_FLOAT_EQ(p._Heartbeat->volume, c.heartbeatVolume);
  }
}

TEST(PlayerHealth, SuccessiveHitsRaiseTheHeartbeatAndStackTheOverlays) {
  TestWorld w;
  Player& p = loadPlayer(w);
  p.GetHit(1);
  p.GetHit(1);
  p.GetHit(1);
  EXPECT_EQ(p.HP, 1);
  w.frames(60);
  expectOverlays(w, {true, true, true});
  EXPECT_TRUE(p._Heartbeat->isPlaying());
  // The rig starts the volume at 0.5, and the hits that reach 2 and 1 add 0.2 each. A single hit
  // of 3 goes straight to 1 and adds it once, which is why it ends at 0.7 in the test above.
  EXPECT_FLOAT_EQ(p._Heartbeat->volume, 0.9f);
}

TEST(PlayerHealth, RegainEventsReactToTheHealthReachedAndCapAtFour) {
  TestWorld w;
  Player& p = loadPlayer(w);
  p.GetHit(1);
  p.GetHit(1);
  w.frames(60);
  ASSERT_EQ(p.HP, 2);
  expectOverlays(w, {true, true, false});

  for (int nothing : {0, -1, -5}) {
    p.RegainHealth(nothing);
    EXPECT_EQ(p.HP, 2) << nothing;
  }
  EXPECT_FLOAT_EQ(p._Heartbeat->volume, 0.7f);

  // Straight to 4: only the reaction of 4 runs; the second overlay keeps its state.
  p.RegainHealth(2);
  EXPECT_EQ(p.HP, 4);
  EXPECT_FALSE(p._Heartbeat->isPlaying());
  w.frames(60);
  expectOverlays(w, {false, true, false});
  EXPECT_FLOAT_EQ(p._Heartbeat->volume, 0.7f);

  p.RegainHealth(3);
  EXPECT_EQ(p.HP, 4);

  // Writing HP directly runs no reaction, so the second overlay and the volume of 0.7 are still
  // there for the regain to 3 to bring down.
  p.HP = 2;
  p.RegainHealth(1);
  EXPECT_EQ(p.HP, 3);
  EXPECT_FLOAT_EQ(p._Heartbeat->volume, 0.5f);
  w.frames(60);
  expectOverlays(w, {false, false, false});

  p.RegainHealth(10);
  EXPECT_EQ(p.HP, 4);
}

TEST(PlayerHealth, AutomaticRegainAddsAPointAfterTenSecondsBelowFull) {
  TestWorld w;
  Player& p = loadPlayer(w, regaining());
  // The half second before the hit shows that the wait counts from the hit: counted from the load,
  // 30 + 594 frames would already be past 600.
  w.frames(30);
  p.GetHit(2);
  ASSERT_EQ(p.HP, 2);
  w.frames(594);  // 9.9 s
  EXPECT_EQ(p.HP, 2);
  w.frames(12);
  EXPECT_EQ(p.HP, 3);
  // Counted from the hit, the second point is due near frame 1200: 594 + 12 + 588 = 1194 is just
  // short of it, and 12 more frames pass it.
  w.frames(588);
  EXPECT_EQ(p.HP, 3);
  w.frames(12);
  EXPECT_EQ(p.HP, 4);
  EXPECT_FALSE(p._Heartbeat->isPlaying());
  w.frames(900);
  EXPECT_EQ(p.HP, 4);
}

TEST(PlayerHealth, AutomaticRegainRechecksAfterItsWait) {
  TestWorld w;
  Player& p = loadPlayer(w, regaining());
  p.GetHit(1);
  w.frames(300);
  p.RegainHealth(1);  // full again during the wait: the wait ends without a point
  ASSERT_EQ(p.HP, 4);
  w.frames(320);
  EXPECT_EQ(p.HP, 4);

  p.GetHit(1);
  w.frames(300);
  p.GetHit(5);  // dies during the wait
  ASSERT_FALSE(p.alive);
  int hp = p.HP;
  w.frames(900);
  EXPECT_EQ(p.HP, hp);
}

TEST(PlayerHealth, AFatalHitFreezesTheControlsAndShowsEveryOverlay) {
  for (bool ghost : {false, true}) {
    SCOPED_TRACE(ghost ? "ghost" : "enemy");
    TestWorld w;
    Player& p = loadPlayer(w);
    // This hit reaches 3 and starts the heartbeat, so its stop below means something; the next hit
    // takes 3 to 0.
    p.GetHit(1);
    ASSERT_TRUE(p._Heartbeat->isPlaying());
    if (ghost)
      p.GetHitGhost(3);
    else
      p.GetHit(3);
    EXPECT_FALSE(p.alive);
    EXPECT_LE(p.HP, 0);
    for (int n = 1; n <= 3; ++n) EXPECT_FLOAT_EQ(overlayAlpha(w, n), 1) << n;
    EXPECT_FALSE(p._Heartbeat->isPlaying());
    EXPECT_FALSE(p._RBCC->active);
    EXPECT_FALSE(p.isMoving);
    // Only the ghost's hit hides the interface; only the enemy's closes the eyes here.
    EXPECT_EQ(w->find("Player")->findChild("Interface")->activeSelf(), !ghost);
    w.frames(10);
    // loadPlayer has cut this fader open, so an alpha above 0 comes from the death.
    ScreenFader* fader = p._ScreenFades.at(0);
    EXPECT_EQ(fader->alpha() > 0, !ghost);
  }
}

TEST(PlayerHealth, HitsAndRegainsOnADeadPlayerAreIgnoredButTheGhostStillLogs) {
  TestWorld w;
  Player& p = loadPlayer(w, regaining());
  p.GetHit(4);
  ASSERT_FALSE(p.alive);
  ASSERT_EQ(p.HP, 0);
  w.log.clear();

  p.GetHitGhost(1);
  p.GetHit(1);
  p.RegainHealth(2);
  w.frames(700);
  EXPECT_EQ(p.HP, 0);
  EXPECT_EQ(w.log.lines(), std::vector<std::string>{"GetHitGhost"});
}

}  // namespace
}  // namespace gloam::test
