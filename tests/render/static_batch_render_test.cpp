// Real OpenGL under Xvfb: a level's static geometry merged by material draws the same picture in
// a few draw calls, and what changes at run time (switched off, recoloured, moving) still shows.
#include <gtest/gtest.h>

#include <cmath>

#include "gl_scene.h"
#include "runtime/physics/box_collider.h"
#include "runtime/physics/character_controller.h"
#include "runtime/physics/physics_body.h"
#include "runtime/render/light.h"
#include "runtime/render/static_batches.h"

namespace gloam {
namespace {

class StaticBatching : public test::GlScene {
 protected:
  void SetUp() override {
    GlScene::SetUp();
    camera_->object()->setPosition({0, 4, -6});
    camera_->object()->setEulerAngles({30, 0, 0});
    const std::shared_ptr<Material> looks[] = {look({0.8f, 0.3f, 0.2f}), look({0.3f, 0.7f, 0.3f}), look({0.3f, 0.4f, 0.9f})};
    SceneObject* level = world_->createObject("Level");
    level->isStatic = true;
    for (int i = 0; i < 48; ++i) {
      SceneObject* o = world_->createObject("Block");
      o->isStatic = true;
      o->setParent(level);
      o->setPosition({static_cast<float>(i % 8) - 3.5f, 0, static_cast<float>(i / 8) + 1});
      o->setLocalScale(Vector3::one() * 0.6f);
      o->setEulerAngles({0, static_cast<float>(i * 17 % 90), 0});
      auto* r = o->addComponent<MeshRenderer>();
      r->primitive = i % 2 ? PrimitiveMesh::Box : PrimitiveMesh::Sphere;
      r->sharedMaterial = looks[i % 3];
      blocks_.push_back(r);
    }
    lamps_ = {lamp({-2, 2, 2}, {1, 0.8f, 0.6f}), lamp({2, 2, 4}, {0.6f, 0.7f, 1})};
  }

  static std::shared_ptr<Material> look(Color c) {
    auto m = std::make_shared<Material>();
    m->setColor(c);
    return m;
  }
  Light* lamp(Vector3 at, Color c, float range = 30) {
    SceneObject* o = world_->createObject("Lamp");
    o->isStatic = true;
    o->setPosition(at);
    auto* l = o->addComponent<Light>();
    l->type = LightType::Point;
    l->range = range;
    l->intensity = 1.5f;
    l->color = c;
    return l;
  }
  // Two frames, so that what the first frame merges or uploads is in the second.
  std::vector<std::uint8_t> picture() {
    frame();
    frame();
    return renderer_->screenImage().readPixels();
  }
  static double meanDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
    return sum / static_cast<double>(a.size());
  }
  // The picture and its draw calls drawn one object a call, then merged.
  struct Comparison {
    std::vector<std::uint8_t> alone, merged;
    int drawsAlone = 0, drawsMerged = 0;
    // Lit (not two black pictures) and the same within half a level a channel on average.
    void expectLitAndAlike(double leastLight) const {
      ASSERT_EQ(alone.size(), merged.size());
      EXPECT_GT(meanDifference(alone, std::vector<std::uint8_t>(alone.size(), 0)), leastLight);
      EXPECT_LT(meanDifference(alone, merged), 0.5);
    }
  };
  Comparison aloneThenMerged() {
    Comparison c;
    renderer_->setStaticBatching(false);
    c.alone = picture();
    c.drawsAlone = renderer_->stats().drawCalls;
    renderer_->setStaticBatching(true);
    c.merged = picture();
    c.drawsMerged = renderer_->stats().drawCalls;
    return c;
  }
  std::vector<MeshRenderer*> blocks_;
  std::vector<Light*> lamps_;
};

TEST_F(StaticBatching, MergedByMaterialTheLevelLooksTheSameInAFewDrawCalls) {
  const Comparison c = aloneThenMerged();
  EXPECT_GE(c.drawsAlone, 48);
  // One batch for each material: the two lamps reach every block.
  EXPECT_EQ(renderer_->staticBatches().batchCount(), 3);
  EXPECT_EQ(c.drawsMerged, c.drawsAlone - 45);
  c.expectLitAndAlike(10);
}

// A house: many small lamps, each reaching a few blocks, so that hardly two blocks are reached by
// the same lamps, and more lamps in all than an object may have (8).
TEST_F(StaticBatching, BlocksUnderDifferentLampsShareBatchesThatNoMoreLampsReachThanTheLimit) {
  for (Light* l : lamps_) l->setEnabled(false);
  for (int i = 0; i < 12; ++i)
    lamp({static_cast<float>(i % 4) * 2 - 3, 1, static_cast<float>(i / 4) * 2 + 1.5f}, {1, 0.85f, 0.6f}, 2.2f);
  const Comparison c = aloneThenMerged();
  EXPECT_GT(renderer_->staticBatches().batchCount(), 3) << "twelve lamps cannot all light one batch";
  EXPECT_LE(c.drawsMerged, c.drawsAlone - 36) << c.drawsMerged << " of " << c.drawsAlone;
  c.expectLitAndAlike(5);
}

// A lamp of short range at one corner of the blocks: the pieces of the level within its reach are
// drawn with it, the pieces beyond it without it (no light computed for their pixels at all), and
// the picture is the one of the blocks drawn alone.
TEST_F(StaticBatching, PiecesBeyondALampsRangeAreDrawnWithoutIt) {
  for (Light* l : lamps_) l->setEnabled(false);
  lamp({-3, 0.8f, 1.5f}, {1, 0.85f, 0.6f}, 2.5f);
  const Comparison c = aloneThenMerged();
  c.expectLitAndAlike(1);
  renderer_->setCountingPixels(true);
  frame();
  renderer_->setCountingPixels(false);
  const RenderStats& s = renderer_->stats();
  EXPECT_GT(s.pixelLights, 0) << "the blocks within the lamp's reach are lit by it";
  EXPECT_LT(s.pixelLights, s.litPixels / 2) << "the lamp computed for " << s.pixelLights << " of " << s.litPixels
                                            << " pixels, most of them beyond its reach";
  EXPECT_LE(c.drawsMerged * 4, c.drawsAlone) << "the pieces that the same lights reach are one mesh";
}

TEST_F(StaticBatching, WhatChangesAtRunTimeLeavesItsBatchAndShows) {
  renderer_->setStaticBatching(true);
  frame();
  ASSERT_EQ(renderer_->staticBatches().memberCount(), 48);
  // A block recoloured at run time (a fade, a lamp's glass) draws with its own look.
  blocks_[9]->material().setColor({1, 1, 1});
  // A block switched off (an enabler's target) is gone from the picture.
  blocks_[10]->object()->setActive(false);
  const std::vector<std::uint8_t> changed = picture();
  EXPECT_EQ(renderer_->staticBatches().memberCount(), 46);
  renderer_->setStaticBatching(false);
  const std::vector<std::uint8_t> alone = picture();
  EXPECT_LT(meanDifference(alone, changed), 0.5);
  EXPECT_FALSE(blocks_[9]->batched());
}

TEST_F(StaticBatching, MovingOrBehavingObjectsStaySeparate) {
  blocks_[0]->object()->isStatic = false;
  blocks_[1]->emissiveLight = Color(1, 0.5f, 0.2f);
  renderer_->setStaticBatching(true);
  EXPECT_FALSE(blocks_[0]->batched());
  EXPECT_FALSE(blocks_[1]->batched());
  EXPECT_TRUE(blocks_[2]->batched());
}

// A wall's collider keeps it in the batches; what physics moves (a body on the object or on an
// ancestor, a character controller) stays out, or its mesh would stay behind where it was merged.
TEST_F(StaticBatching, CollidersThatStandStillJoinAndWhatPhysicsMovesStaysSeparate) {
  blocks_[0]->object()->addComponent<BoxCollider>();
  blocks_[1]->object()->addComponent<BoxCollider>();
  blocks_[1]->object()->addComponent<PhysicsBody>()->isKinematic = true;
  blocks_[2]->object()->addComponent<CharacterController>();
  SceneObject* lift = world_->createObject("Lift");
  lift->isStatic = true;
  lift->addComponent<BoxCollider>();
  lift->addComponent<PhysicsBody>()->isKinematic = true;
  blocks_[3]->object()->setParent(lift);
  blocks_[3]->object()->addComponent<BoxCollider>();
  renderer_->setStaticBatching(true);
  EXPECT_TRUE(blocks_[0]->batched()) << "a static block with a plain collider";
  EXPECT_FALSE(blocks_[1]->batched()) << "a block moved by its kinematic body";
  EXPECT_FALSE(blocks_[2]->batched()) << "a block moved by its character controller";
  EXPECT_FALSE(blocks_[3]->batched()) << "a block on a lift's body";
  EXPECT_TRUE(blocks_[4]->batched());
}

}  // namespace
}  // namespace gloam
