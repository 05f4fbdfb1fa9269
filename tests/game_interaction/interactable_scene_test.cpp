// Interactables: the lock rules by item, by stage and plain; single use; the companions' reactions;
// start-up with and without the level's collaborators; touch-triggered objects; the icon; the
// fade-and-destroy sequence.
#include <gtest/gtest.h>

#include "game/interaction/InteractionIcon.h"
#include "game/interaction/Interactable_Animation.h"
#include "game/interaction/Interactable_Audio.h"
#include "interactable_rig.h"
#include "runtime/audio/audio_source.h"
#include "runtime/core/content_error.h"
#include "runtime/physics/box_collider.h"
#include "runtime/physics/physics_body.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/sprite_renderer.h"

namespace gloam::test {
namespace {

struct Reactions {
  Interactable* interactable = nullptr;
  Interactable_Animation* animation = nullptr;
};

// The object's animation companion plays "Action" when it acts and "Locked" when found locked.
Reactions withReactions(TestWorld& w, const char* name) {
  Reactions r;
  SceneObject* o = w->find(name);
  r.interactable = o->getComponent<Interactable>();
  r.animation = o->getComponent<Interactable_Animation>();
  // The clip player gets its clips by name, and the companion's fields get separate clips of the
  // same names, so reaction() can ask the player by name. Each lasts motion()'s default 5 seconds,
  // far longer than the moment between a press and its check.
  for (const char* clip : {"Action", "Locked"}) r.animation->_Animation->addClip(motion(clip), clip);
  r.animation->_AnimationAction = motion("Action");
  r.animation->_AnimationLocked = motion("Locked");
  return r;
}

// Neither clip playing means that the press did nothing, which holds only if the player was
// stopped before the press. Action is asked first, so it wins should both play.
const char* reaction(const Reactions& r) {
  ClipPlayer& clips = *r.animation->_Animation;
  if (clips.isPlaying("Action")) return "acts";
  if (clips.isPlaying("Locked")) return "locked";
  return "nothing";
}

// Each row gets a level of its own, so no lock or item carries over. On each press the playing
// clip and the log line must agree, and the keepers' lists show which items were used, in order.
TEST(InteractableScene, LockRulesDecideWhatEachPressDoes) {
  struct Case {
    const char* name;
    nlohmann::json fields;
    std::vector<std::string> inventory, hand;
    int stage;
    // Per press: "acts", "locked" or "nothing" (a used single-use object).
    std::vector<const char*> presses;
    bool lockedAfter;
    std::vector<std::string> inventoryUses, handUses;
  };
  using nlohmann::json;
  // Item names match whole and by case: Key isn't found among Other, key and KEY. A lock opened by
  // an item stays open unless _PermanentUnlock is false: in the row with _UseUpItem the first
  // press erases Key, and the second acts with an empty inventory and records no further use. With
  // _PermanentUnlock false the item is looked for anew, so two presses record Key twice although
  // the second does nothing.
  const Case cases[] = {
      {"open", json::object(), {}, {}, 0, {"acts", "acts"}, false, {}, {}},
      {"plain lock", {{"locked", true}}, {"Key"}, {}, 0, {"locked", "locked"}, true, {}, {}},
      {"item in the inventory", {{"itemName", "Key"}}, {"Key"}, {}, 0, {"acts", "acts"}, false, {"Key"}, {}},
      {"item in the hand", {{"itemName", "Key"}}, {}, {"Key"}, 0, {"acts"}, false, {}, {"Key"}},
      {"item in both: the inventory's is used", {{"itemName", "Key"}}, {"Key"}, {"Key"}, 0, {"acts"}, false, {"Key"}, {}},
      {"item missing", {{"itemName", "Key"}}, {"Other", "key"}, {"KEY"}, 0, {"locked", "locked"}, true, {}, {}},
      {"stage reached", {{"stageNumber", 3}}, {}, {}, 3, {"acts"}, false, {}, {}},
      {"stage not reached", {{"stageNumber", 3}}, {}, {}, 2, {"locked"}, true, {}, {}},
      {"item and stage met", {{"itemName", "Key"}, {"stageNumber", 3}}, {"Key"}, {}, 3, {"acts"}, false, {"Key"}, {}},
      // The item goes before the lock is looked at.
      {"item but a wrong stage", {{"itemName", "Key"}, {"stageNumber", 3}}, {"Key"}, {}, 1, {"locked", "locked"}, true,
       {"Key", "Key"}, {}},
      {"single use", {{"_PermanentUnlock", false}}, {}, {}, 0, {"acts", "nothing", "nothing"}, false, {}, {}},
      // Opened once; the conditions stay in force and the item is still used on later presses.
      {"single use with an item", {{"_PermanentUnlock", false}, {"itemName", "Key"}}, {"Key"}, {}, 0,
       {"acts", "nothing"}, false, {"Key", "Key"}, {}},
      {"used up by the object", {{"itemName", "Key"}, {"_UseUpItem", true}}, {"Key"}, {}, 0, {"acts", "acts"}, false,
       {"Key"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld w;
    Level level = loadLevel(w, {.interactables = {interactableObject("Box", c.fields, {part("Interactable_Animation")})}});
    level.inventory->items = c.inventory;
    level.hand->items = c.hand;
    w.frames(1);
    // Set after the start-up frame, so the stage rule has to work on the value at the press, not
    // on one taken at start-up.
    level.management->Stage = c.stage;
    Reactions r = withReactions(w, "Box");
    // Start-up turns the lock on by itself for an item name or a stage number, so content needn't
    // also say locked.
    EXPECT_EQ(r.interactable->locked, c.fields.contains("locked") || c.fields.contains("itemName") ||
                                          c.fields.contains("stageNumber"));
    for (std::size_t press = 0; press < c.presses.size(); ++press) {
      // No frame runs between presses, so the last press's clip would still be playing and its log
      // line still there; both are cleared to leave only what this press does.
      r.animation->_Animation->stop();
      w.log.clear();
      r.interactable->Action();
      EXPECT_STREQ(reaction(r), c.presses[press]) << "press " << press;
      EXPECT_EQ(w.log.contains("Interactable:Action"), std::string(c.presses[press]) == "acts") << "press " << press;
    }
    EXPECT_EQ(r.interactable->locked, c.lockedAfter);
    EXPECT_EQ(level.inventory->used, c.inventoryUses);
    EXPECT_EQ(level.hand->used, c.handUses);
  }
}

TEST(InteractableScene, StartUpTagsNamesAndPlacesTheIcon) {
  TestWorld w;
  const nlohmann::json icon = {{"template", "templates/InteractionIcon"}};
  Level level = loadLevel(
      w, {.interactables = {interactableObject("Crate", {{"_IconTemplate", icon}, {"_IconPosition", {0, 0.5, 0}}, {"itemName", "Key"}}),
                            interactableObject("Chest", {{"_Name", "Old chest"}}, nlohmann::json::array(), {3, 0.5, 2})}});
  w.frames(1);
  auto* crate = w->find("Crate")->getComponent<Interactable>();
  auto* chest = w->find("Chest")->getComponent<Interactable>();
  EXPECT_EQ(crate->object()->tag(), "Interactable");
  EXPECT_EQ(crate->_Name, "Crate");
  // The text is built from _Name, which falls back to the object's own name when content gives
  // none, as for the crate.
  EXPECT_EQ(crate->_UnlockText, "Unlock Crate");
  EXPECT_EQ(chest->_UnlockText, "Unlock Old chest");
  EXPECT_TRUE(crate->dependOnItem && crate->locked);
  EXPECT_EQ(crate->_inventory.get(), level.inventory);
  EXPECT_EQ(crate->_hand.get(), level.hand);
  EXPECT_NE(crate->_Collider.get(), nullptr);
  EXPECT_NE(crate->object()->getComponent<AudioSource>(), nullptr) << "an audio source is added";

  SceneObject* icons = w->find("Objects/InteractableIcons");
  ASSERT_NE(icons, nullptr);
  ASSERT_EQ(icons->childCount(), 1) << "the chest has no icon template";
  InteractionIcon* made = crate->_Icon.get();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->object()->parent(), icons);
  // One unit above the object's pivot, in its own space, plus the start-up offset.
  EXPECT_EQ(made->object()->position(), Vector3(0, 2, 2));
  EXPECT_FALSE(made->_Icon->activeSelf()) << "the player stands beyond the icon's reach";

  // False leaves out the start-up offset. The old icon is gone after the next frame, so made must
  // not be used again.
  crate->GenerateIcon(false);
  w.frames(1);
  ASSERT_EQ(icons->childCount(), 1) << "the old icon is replaced";
  // The crate's height of 0.5 plus 1 gives 1.5; at start-up the further 0.5 of _IconPosition made
  // it 2.
  EXPECT_EQ(crate->_Icon->object()->position(), Vector3(0, 1.5f, 2));
  // The icon isn't a child of the crate, so it has to be taken away separately when the crate
  // goes.
  crate->Destroy();
  w.frames(1);
  EXPECT_EQ(w->find("Crate"), nullptr);
  EXPECT_EQ(icons->childCount(), 0);
}

// Each world lacks one thing. Without the container no icon is made but a press still acts;
// without the manager the component removes itself and leaves its object; without a collider a
// line is logged.
TEST(InteractableScene, MissingCollaboratorsAreLoggedAndPlayGoesOn) {
  {
    TestWorld w;
    loadLevel(w, {.objects = false, .interactables = {interactableObject("Box", {{"_IconTemplate", {{"template", "templates/InteractionIcon"}}}})}});
    w.frames(1);
    EXPECT_TRUE(w.log.contains("Objects Missing!"));
    auto* box = w->find("Box")->getComponent<Interactable>();
    EXPECT_EQ(box->_Icon.get(), nullptr);
    box->Action();
    EXPECT_TRUE(w.log.contains("Interactable:Action"));
  }
  {
    TestWorld w;
    loadLevel(w, {.management = false, .interactables = {interactableObject("Box", nlohmann::json::object())}});
    w.frames(2);
    EXPECT_TRUE(w.log.contains("Cant Find Management!"));
    ASSERT_NE(w->find("Box"), nullptr) << "the object stays";
    EXPECT_EQ(w->find("Box")->getComponent<Interactable>(), nullptr) << "but it is no longer interactable";
  }
  {
    TestWorld w;
    // Neither object has a collider of its own. Held finds the one on its child and uses it;
    // Bare's child has none, so the search comes up empty and is logged.
    loadLevel(w, {.interactables = {{{"name", "Bare"}, {"components", {part("Interactable")}}, {"children", {{{"name", "Part"}}}}},
                                    {{"name", "Held"},
                                     {"components", {part("Interactable")}},
                                     {"children", {{{"name", "Part"}, {"components", {part("BoxCollider")}}}}}}}});
    w.frames(1);
    EXPECT_TRUE(w.log.contains("Cant get collider onBare"));
    EXPECT_FALSE(w.log.contains("Cant get collider onHeld"));
    EXPECT_EQ(w->find("Held")->getComponent<Interactable>()->_Collider.get(),
              w->find("Held/Part")->getComponent<BoxCollider>());
  }
}

// A collider tagged "AvCollider" walks into the object's trigger volume, stays, leaves and comes back.
TEST(InteractableScene, TouchTriggeredObjectsActOncePerEntry) {
  TestWorld w;
  loadLevel(w, {.interactables = {{{"name", "Plate"},
                                   {"position", {0, 0.5, 0}},
                                   {"components",
                                    {part("BoxCollider", {{"isTrigger", true}, {"size", {1, 1, 1}}}),
                                     part("Interactable", {{"interactOnCollision", true}})}}}}});
  SceneObject* avatar = w->createObject("Avatar");
  avatar->setTag("AvCollider");
  avatar->setPosition({0, 0.5, 5});
  avatar->addComponent<BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
  // Kinematic, so that the avatar stays where the test puts it rather than falling or being pushed
  // away.
  avatar->addComponent<PhysicsBody>()->isKinematic = true;
  w.frames(2);
  // The log isn't cleared during this test, so the count adds up: 1 after the first entry, 2 after
  // the second.
  auto count = [&] { return std::count(w.log.lines().begin(), w.log.lines().end(), "Interactable:Action"); };
  avatar->setPosition({0, 0.5, 0});
  w.frames(10);
  EXPECT_EQ(count(), 1) << "staying inside does not repeat";
  avatar->setPosition({0, 0.5, 5});
  w.frames(3);
  EXPECT_FALSE(w->find("Plate")->getComponent<Interactable>()->avCollision);
  // Off centre but inside: the avatar's box, 0.4 wide, spans z 0 to 0.4, within the plate's -0.5
  // to 0.5.
  avatar->setPosition({0, 0.5, 0.2f});
  w.frames(3);
  EXPECT_EQ(count(), 2);
}

TEST(InteractableScene, TheIconAppearsNearThePlayerAndLightsUpInFocus) {
  TestWorld w;
  Level level = loadLevel(w, {.interactables = {interactableObject("Box", {{"_IconTemplate", {{"template", "templates/InteractionIcon"}}}})}});
  w.frames(2);
  auto* box = w->find("Box")->getComponent<Interactable>();
  InteractionIcon& icon = *box->_Icon;
  ASSERT_NE(icon._IconRenderer.get(), nullptr);
  // Colour and scale are taken before the player comes near, as the resting state that losing
  // focus must bring back.
  const Color rest = icon._IconRenderer->color;
  const Vector3 restScale = icon._Icon->localScale();
  EXPECT_FALSE(icon._Active);
  level.player->setPosition({0, 1, 1});  // well within the template's trigger volume
  w.frames(2);
  EXPECT_TRUE(icon._Active);
  EXPECT_TRUE(icon._Icon->activeSelf());
  box->ReticleFocus();
  EXPECT_EQ(icon._IconRenderer->color, Color::white());
  EXPECT_EQ(icon._Icon->localScale(), restScale * 1.1f);
  box->ReticleDeFocus();
  EXPECT_EQ(icon._IconRenderer->color, rest);
  EXPECT_EQ(icon._Icon->localScale(), restScale);
  level.player->setPosition({0, 1, -20});
  w.frames(2);
  EXPECT_FALSE(icon._Active);
  EXPECT_FALSE(icon._Icon->activeSelf());
}

TEST(InteractableScene, AnIconTemplateWithoutItsPictureSwitchesOff) {
  TestWorld w;
  loadLevel(w, {.interactables = {interactableObject("Box", nlohmann::json::object())}});
  // Templates are kept out of play under a switched-off object.
  SceneObject* shelf = w->createObject("Templates");
  // Switched off before the template joins it, and the template joins before it gets its
  // component, so the template's own icon never runs as if it were in play.
  shelf->setActive(false);
  SceneObject* bare = w->createObject("Bare");
  bare->setParent(shelf);
  bare->addComponent<InteractionIcon>();
  auto* box = w->find("Box")->getComponent<Interactable>();
  box->_IconTemplate = bare;
  w.frames(2);
  // The path is that of the copy made for the box, under the icons' container, not of the template
  // on its shelf.
  EXPECT_TRUE(w.log.contains("Icon & Text missing on: InteractableIcons/Bare"));
  ASSERT_NE(box->_Icon.get(), nullptr);
  EXPECT_FALSE(box->_Icon->object()->activeSelf());
  box->ReticleFocus();  // harmless without the picture
}

// A misspelt field or a template that does not exist stops the load with the file, the place and
// the fault, before anything runs.
TEST(InteractableScene, ContentNamingAFieldOrTemplateWronglyIsAContentError) {
  struct Case {
    nlohmann::json fields;
    const char* where;
    const char* fault;
  };
  // The index comes from interactableObject(): BoxCollider is 0, MeshRenderer 1 and Interactable
  // 2. The box is the only object, hence objects[0].
  const Case cases[] = {
      {{{"itemNme", "Key"}}, "objects[0].components[2].fields.itemNme", "Interactable has no field \"itemNme\""},
      {{{"_IconTemplate", {{"template", "templates/NoSuchIcon"}}}}, "", "no such template"},
      {{{"stageNumber", "three"}}, "objects[0].components[2].fields.stageNumber", "expected an integer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    TestWorld w;
    try {
      w.load({{"objects", {interactableObject("Box", c.fields)}}});
      // Reached only if the load didn't throw; without it such a row would pass with nothing
      // checked.
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      EXPECT_NE(e.where().find(c.where), std::string::npos) << e.what();
      EXPECT_NE(e.fault().find(c.fault), std::string::npos) << e.what();
      EXPECT_EQ(w->find("Box"), nullptr) << "nothing half-built runs";
    }
  }
}

// The object fades over about a second but stays until its companion's long sound has ended.
TEST(InteractableScene, DestroyAfterWaitsForTheFadeAndTheSound) {
  TestWorld w;
  loadLevel(w, {.interactables = {interactableObject("Vase", {{"_DestroyAfter", true}}, {part("Interactable_Audio")})}});
  w.frames(1);
  SceneObject* vase = w->find("Vase");
  // The clip must be in place before the press, as its length decides how long the object stays.
  vase->getComponent<Interactable_Audio>()->_ActionClip = sound("shatter", 2.5f);
  auto* interactable = vase->getComponent<Interactable>();
  interactable->Action();
  // Switched off within the press itself, before any frame, so the fading object stops colliding
  // at once.
  EXPECT_FALSE(interactable->_Collider->enabled());
  w.frames(70);
  ASSERT_NE(w->find("Vase"), nullptr);
  EXPECT_FALSE(interactable->_isFading);
  EXPECT_LE(vase->getComponent<MeshRenderer>()->material().color().a, 0.01f);
  // At 60 frames a second, 70 + 60 = 130 frames are about 2.17 seconds, short of the sound's 2.5;
  // the 30 after that make 160, about 2.67, and the object is gone. Changing the clip's length
  // means changing these counts too.
  w.frames(60);
  ASSERT_NE(w->find("Vase"), nullptr) << "the sound still plays";
  w.frames(30);
  EXPECT_EQ(w->find("Vase"), nullptr);
}

}  // namespace
}  // namespace gloam::test
