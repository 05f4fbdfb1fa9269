// The reticle: placement along the view ray against real colliders, and the sprite's looks.
#include <gtest/gtest.h>

#include <cmath>

#include "game/player/Reticle.h"
#include "game/player/ReticleSprite.h"
#include "runtime/content/registry.h"
#include "runtime/physics/box_collider.h"
#include "runtime/physics/physics.h"
#include "runtime/render/camera.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

// The reticle's local z when it is created, which it also takes as its longest ray distance and
// returns to when no surface is nearer.
constexpr float kRestingDepth = 2.0f;
// The local scale at creation, taken as the scale for one unit of depth. Multiplying it by the
// depth keeps the reticle the same apparent size: 0.006 at 0.6, 0.02 at the resting depth of 2.
const Vector3 kPerUnitScale{0.01f, 0.01f, 0.01f};

// The parts of one reticle as plain pointers into the world that made them, so a Sight must not
// outlive its TestWorld.
struct Sight {
  Reticle* reticle = nullptr;
  ReticleSprite* sprite = nullptr;
  SpriteRenderer* renderer() const { return sprite->_Renderer.get(); }
};

// The camera looks along +z from the origin; the reticle's rig shares its pose.
Sight sight(TestWorld& w) {
  SceneObject* camera = w->createObject("Camera");
  camera->setTag("MainCamera");
  camera->addComponent<Camera>();
  SceneObject* root = w->createObject("Reticle");
  root->setParent(camera);
  root->setLocalPosition({0, 0, kRestingDepth});
  root->setLocalScale(kPerUnitScale);
  SceneObject* spriteObject = w->createObject("Sprite");
  spriteObject->setParent(root, false);
  spriteObject->setLocalScale({0.5f, 0.5f, 0.5f});
  // Colour and scale are set before the ReticleSprite is added, because it copies them as its idle
  // look on creation. The Reticle comes last for the same reason: it reads its own pose and looks
  // up the sprite.
  spriteObject->addComponent<SpriteRenderer>()->color = {0.5f, 0.5f, 0.5f, 0.8f};
  Sight s;
  s.sprite = spriteObject->addComponent<ReticleSprite>();
  s.reticle = root->addComponent<Reticle>();
  return s;
}

// A wall whose near face lies `distance` along the view ray, which starts on the near plane.
void wall(TestWorld& w, float distance, const char* layer) {
  SceneObject* o = w->createObject("Wall");
  o->isStatic = true;
  o->layer = LayerMask::nameToLayer(layer);
  // The box is 1 deep, so its centre lies half a unit behind the near face. The camera must
  // already exist, since the near plane is read from it.
  o->setPosition({0, 0, Camera::main()->nearClip + distance + 0.5f});
  o->addComponent<BoxCollider>()->size = {4, 4, 1};
}

TEST(ReticleScene, ThePlacementFollowsTheDistanceOfTheFirstSurface) {
  struct Case {
    float wallDistance;  // 0: no wall
    const char* layer;
    bool drawn;
    float depth;  // expected local z; the local scale is the per-unit scale times it
  };
  const Case cases[] = {
      {0.4f, "Default", false, kRestingDepth},  // too near: hidden, the pose stays
      {0.6f, "Default", true, 0.6f},
      {1.5f, "Enemies", true, 1.5f},
      {1.2f, "Tool", true, 1.2f},
      {0.9f, "UI", true, 0.9f},
      {1.0f, "Ignore Player", true, kRestingDepth},  // not a layer the ray sees
      {2.5f, "Default", true, kRestingDepth},        // beyond the resting depth
      {0, "Default", true, kRestingDepth},
  };
  // Each case gets a new world, so no wall from an earlier case can stop the ray. The first two
  // rows show that the default minimum distance lies between 0.4 and 0.6.
  for (const Case& c : cases) {
    TestWorld w;
    Sight s = sight(w);
    EXPECT_EQ(s.reticle->_MaxRayDistance, kRestingDepth);
    ASSERT_EQ(s.reticle->_ReticleSprite.get(), s.sprite);
    if (c.wallDistance > 0) wall(w, c.wallDistance, c.layer);
    // Start from a pose that differs from every expected one.
    s.reticle->object()->setLocalPosition({0, 0, 7});
    s.reticle->object()->setLocalScale({1, 1, 1});
    w.frames(2);
    const std::string label = std::to_string(c.wallDistance) + " " + c.layer;
    EXPECT_EQ(s.renderer()->enabled(), c.drawn) << label;
    const SceneObject* root = s.reticle->object();
    if (!c.drawn) {
      EXPECT_EQ(root->localPosition(), Vector3(0, 0, 7)) << label;
      EXPECT_EQ(root->localScale(), Vector3(1, 1, 1)) << label;
      continue;
    }
    // The depth is the ray's length from the near plane, applied from the camera itself, so the
    // reticle ends up one near-plane distance in front of the surface.
    EXPECT_NEAR(root->localPosition().z, c.depth, 1e-4f) << label;
    EXPECT_NEAR(root->localScale().x, kPerUnitScale.x * c.depth, 1e-6f) << label;
    EXPECT_NEAR(root->localScale().y, kPerUnitScale.y * c.depth, 1e-6f) << label;
  }
}

// Builds the same rig from scene content, to show that field values given there survive creation
// and that the rest is derived from the content's own pose and colour: a local z of 3 becomes the
// longest ray distance.
TEST(ReticleScene, ContentPlacesTheSightOnTheCameraRig) {
  TestWorld w;
  const nlohmann::json sprite = {
      {"name", "Sprite"},
      {"scale", {0.5, 0.5, 0.5}},
      {"components",
       {{{"type", "SpriteRenderer"}, {"fields", {{"color", {1, 1, 0, 1}}}}},
        {{"type", "ReticleSprite"}, {"fields", {{"speed", 4}, {"_NegativeColor", {1, 0.5, 0, 1}}}}}}}};
  const nlohmann::json root = {{"name", "Reticle"},
                               {"position", {0, 0, 3}},
                               {"scale", {0.02, 0.02, 0.02}},
                               {"components", {{{"type", "Reticle"}, {"fields", {{"_MinRayDistance", 1.0}}}}}},
                               {"children", {sprite}}};
  const nlohmann::json camera = {
      {"name", "Camera"}, {"tag", "MainCamera"}, {"components", {{{"type", "Camera"}}}}, {"children", {root}}};
  w.load({{"objects", {camera}}});
  auto* reticle = w->find("Camera/Reticle")->getComponent<Reticle>();
  ASSERT_TRUE(reticle->_ReticleSprite);
  EXPECT_EQ(reticle->_MaxRayDistance, 3.0f);
  EXPECT_EQ(reticle->_ReticleSprite->speed, 4.0f);
  EXPECT_EQ(reticle->_ReticleSprite->_IdleColor, Color(1, 1, 0, 1));
  // Under the default minimum a wall at 0.9 would still be drawn, as the placement cases show, so
  // only the content's minimum of 1 can hide the sprite here.
  wall(w, 0.9f, "Default");
  w.frames(1);
  EXPECT_FALSE(reticle->_ReticleSprite->_Renderer->enabled()) << "the content's minimum distance is 1";
  ASSERT_TRUE(invokeMethod(*w->find("Camera/Reticle/Sprite"), "ReticleSprite", "NegativeReticle", EventArg{}));
  EXPECT_EQ(reticle->_ReticleSprite->_TargetColor, Color(1, 0.5f, 0, 1));
}

TEST(ReticleScene, HideStopsThePlacementUntilShown) {
  TestWorld w;
  Sight s = sight(w);
  w.frames(1);
  s.reticle->HideReticle();
  EXPECT_FALSE(s.renderer()->enabled());
  wall(w, 1.0f, "Default");
  w.frames(2);
  EXPECT_FALSE(s.renderer()->enabled());
  // The unchanged depth is what proves that placement has stopped; a placement running with the
  // sprite hidden would have moved the reticle to the wall at 1.
  EXPECT_NEAR(s.reticle->object()->localPosition().z, kRestingDepth, 1e-5f);
  s.reticle->ShowReticle();
  EXPECT_FALSE(s.renderer()->enabled()) << "the sprite shows with the next placement";
  w.frames(1);
  EXPECT_TRUE(s.renderer()->enabled());
  EXPECT_NEAR(s.reticle->object()->localPosition().z, 1.0f, 1e-4f);
}

TEST(ReticleSpriteScene, CreationTakesTheIdleLookFromTheSprite) {
  TestWorld w;
  Sight s = sight(w);
  EXPECT_EQ(s.sprite->_IdleColor, Color(0.5f, 0.5f, 0.5f, 0.8f));
  EXPECT_EQ(s.sprite->_TargetColor, s.sprite->_IdleColor);
  EXPECT_EQ(s.sprite->_IdleScale, Vector3(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(s.sprite->_Status, ReticleSprite::kIdle);
  EXPECT_EQ(s.sprite->speed, 8.0f);
}

// Gives each test a sight at rest in its idle look, with the sizes, colours and images set by hand
// so that steps can be computed. Calling build again replaces s with a new sight; the earlier one
// stays in the world but is no longer looked at.
class ReticleLooks : public ::testing::Test {
 protected:
  void SetUp() override { build(); }
  // A fresh sight in the same world, idle at scale 0.01 with distinct idle and active images.
  void build() {
    s = sight(w);
    s.sprite->_ActiveSprite = Texture::white();
    s.sprite->_IdleSprite = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{0, 0, 0, 255}, "idle");
    // Target, idle and actual scale are set alike, and the colours likewise, so no easing is under
    // way when a test begins.
    s.sprite->_IdleScale = s.sprite->_TargetScale = {0.01f, 0.01f, 0.01f};
    s.sprite->object()->setLocalScale(s.sprite->_IdleScale);
    s.sprite->_IdleColor = s.sprite->_TargetColor = s.renderer()->color = {0.5f, 0.5f, 0.5f, 0.5f};
    // The sprite already has its idle size, so this call puts the idle image up at once.
    s.sprite->IdleReticle();
  }
  // The time scale is global, so the pause test would slow down later tests if it were not put
  // back, even after a failure.
  void TearDown() override { Time::setTimeScale(1); }
  float scaleX() const { return s.sprite->object()->localScale().x; }
  bool showsIdleSprite() const { return s.renderer()->texture == s.sprite->_IdleSprite; }

  TestWorld w;
  Sight s;
};

TEST_F(ReticleLooks, ActiveLooksSwitchTheImageAtOnceAndEaseColourAndSize) {
  struct Case {
    int status;
    Color color;
  };
  for (const Case c : {Case{ReticleSprite::kPositive, Color::white()}, Case{ReticleSprite::kNegative, Color::red()}}) {
    build();
    ASSERT_TRUE(showsIdleSprite());
    if (c.status == ReticleSprite::kPositive)
      s.sprite->PositiveReticle();
    else
      s.sprite->NegativeReticle();
    EXPECT_EQ(s.sprite->_Status, c.status);
    EXPECT_EQ(s.renderer()->texture, s.sprite->_ActiveSprite);
    w.frames(1);
    // Speed 8 over one frame of 1/60 s covers about 0.133 of the remaining way: the scale goes
    // from 0.01 to about 0.01133 on its way to 0.02, and a colour channel from 0.5 to about 0.567
    // on its way to 1.
    const float step = 8.0f / 60.0f;
    EXPECT_EQ(s.renderer()->color, Color::lerp({0.5f, 0.5f, 0.5f, 0.5f}, c.color, step));
    EXPECT_NEAR(scaleX(), 0.01f + 0.01f * step, 1e-7f);
    w.frames(120);
    EXPECT_EQ(s.renderer()->color, c.color);
    EXPECT_EQ(s.sprite->object()->localScale(), s.sprite->_ActiveReticleScale);
  }
}

TEST_F(ReticleLooks, TheIdleImageReturnsOnlyOnceTheSightHasShrunk) {
  s.sprite->PositiveReticle();
  w.frames(120);
  s.sprite->IdleReticle();
  EXPECT_EQ(s.sprite->_Status, ReticleSprite::kIdle);
  // From 0.02 the excess over the idle 0.01 shrinks by 8/60 a frame: 0.01 * (52/60)^n <= 0.004 at n = 7.
  for (int frame = 1; frame <= 7; ++frame) {
    // Checked before the frame runs, so the last check sees the state after six frames, when the
    // excess is still about 0.0042.
    EXPECT_FALSE(showsIdleSprite()) << frame;
    w.frames(1);
  }
  EXPECT_TRUE(showsIdleSprite());
  EXPECT_LE(scaleX() - 0.01f, 0.004f);
  // Seven frames leave an excess of about 0.00367. The lower bound makes sure that the image
  // changed in the first frame under the limit and not later.
  EXPECT_GT(scaleX() - 0.01f, 0.0035f);
  w.frames(120);
  EXPECT_EQ(s.renderer()->color, Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_EQ(s.sprite->object()->localScale(), s.sprite->_IdleScale);
}

TEST_F(ReticleLooks, AnActiveLookCancelsThePendingIdleImage) {
  s.sprite->PositiveReticle();
  w.frames(120);
  s.sprite->IdleReticle();
  // Two frames leave an excess of about 0.0075, well above the 0.004 limit, so the switch to the
  // idle image is still pending when the negative look arrives.
  w.frames(2);
  s.sprite->NegativeReticle();
  // Shrink anyway: no stale switch may put the idle image back under the negative look.
  s.sprite->SetScale(s.sprite->_IdleScale);
  w.frames(60);
  EXPECT_EQ(s.sprite->_Status, ReticleSprite::kNegative);
  EXPECT_FALSE(showsIdleSprite());
}

TEST_F(ReticleLooks, IdleWhenAlreadySmallSwitchesTheImageInTheSameCall) {
  // Puts the active image up by hand, so that the idle image can only come from the call below; no
  // frame runs in between.
  s.renderer()->texture = s.sprite->_ActiveSprite;
  s.sprite->IdleReticle();
  EXPECT_TRUE(showsIdleSprite());
}

TEST_F(ReticleLooks, TheVRPauseKeepsTheRealTimePace) {
  s.sprite->PositiveReticle();
  // Seven frames stop in the middle of the easing, at a scale of about 0.0163. At the end of it a
  // wrong pace could no longer be told from the right one.
  w.frames(7);
  const float normalScale = scaleX();
  const Color normalColor = s.renderer()->color;

  build();
  Time::setTimeScale(0.000001f);
  // At this time scale a frame passes only a millionth of its normal game time, so without the
  // pause mode the sprite would hardly move in seven frames.
  s.sprite->ModReticleVRPause();
  s.sprite->PositiveReticle();
  w.frames(7);
  EXPECT_NEAR(scaleX(), normalScale, 1e-6f);
  EXPECT_NEAR(s.renderer()->color.r, normalColor.r, 1e-4f);
  EXPECT_NEAR(s.renderer()->color.a, normalColor.a, 1e-4f);
  s.sprite->ModReticleVRNormal();
  EXPECT_FLOAT_EQ(s.sprite->speed, 8.0f);
}

TEST_F(ReticleLooks, ShowHideAndFadeOut) {
  // Hiding and showing through the sprite act at once, unlike the Reticle's ShowReticle, which
  // waits for the next placement. No frame runs here, so no placement can switch the renderer in
  // between.
  s.sprite->HideReticle();
  EXPECT_FALSE(s.renderer()->enabled());
  s.sprite->ShowReticle();
  EXPECT_TRUE(s.renderer()->enabled());
  s.sprite->FadeOut();
  w.frames(200);
  EXPECT_EQ(s.renderer()->color, Color::clear());
  // The fade out only sets a new target colour, so a later colour can bring the sprite back from
  // fully clear.
  s.sprite->SetColor(Color::green());
  w.frames(200);
  EXPECT_EQ(s.renderer()->color, Color::green());
}

}  // namespace
}  // namespace gloam::test
