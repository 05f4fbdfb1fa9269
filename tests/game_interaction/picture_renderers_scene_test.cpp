// Pictures (sprite renderers) are renderers as meshes are: the watch mode tints a picture and gives
// its colour back, an interactable that goes after its use fades its picture out, and a hand item
// drawn as a picture is hidden, shown and faded.
#include <gtest/gtest.h>

#include "game/interaction/Interactable.h"
#include "game/interaction/objItemHands.h"
#include "player_level_rig.h"
#include "runtime/render/sprite_renderer.h"

namespace gloam::test {
namespace {

const Color kPictureColour{0.2f, 0.6f, 0.4f, 1};

// A flat picture ahead of the player, with a box to be found by the focus ray and the caller's parts.
nlohmann::json picture(const std::string& name, nlohmann::json parts, nlohmann::json position = {0, kEyeY, 1.5}) {
  nlohmann::json components = {with("BoxCollider", {{"size", {0.3, 0.3, 0.02}}}),
                               with("SpriteRenderer", {{"size", {0.3, 0.3}}, {"color", {0.2, 0.6, 0.4, 1}}})};
  for (auto& p : parts) components.push_back(p);
  return {{"name", name}, {"position", position}, {"components", components}};
}

SpriteRenderer& spriteOf(TestWorld& w, const char* name) { return *w->find(name)->getComponent<SpriteRenderer>(); }

TEST(PictureRenderersScene, TheWatchModeTintsAPictureAndGivesItsColourBack) {
  TestWorld w;
  PlayerLevel l = loadPlayerLevel(w, {picture("Photo", {with("Interactable")})});
  w.frames(2);
  l.interactions->LookAtObject(w->find("Photo"), false);
  EXPECT_NEAR(spriteOf(w, "Photo").color.r, 240.0f / 255, 1e-5f) << "the watched tint";
  w.frames(50);
  l.interactions->DropLookObject();
  EXPECT_EQ(spriteOf(w, "Photo").color, kPictureColour);
}

TEST(PictureRenderersScene, AnInteractableThatGoesAfterItsUseFadesItsPicture) {
  TestWorld w;
  loadPlayerLevel(w, {picture("Poster", {with("Interactable", {{"_DestroyAfter", true}})})});
  w.frames(2);
  w->find("Poster")->getComponent<Interactable>()->Action();
  w.frames(8);  // the fade's steps grow: most of the way goes in a third of a second
  ASSERT_NE(w->find("Poster"), nullptr);
  const float halfway = spriteOf(w, "Poster").color.a;
  EXPECT_GT(halfway, 0.05f);
  EXPECT_LT(halfway, 0.95f) << "fading";
  for (int i = 0; i < 90 && w->find("Poster"); ++i) w.frames(1);
  EXPECT_EQ(w->find("Poster"), nullptr);
}

TEST(PictureRenderersScene, AHandItemDrawnAsAPictureIsHiddenShownAndFaded) {
  TestWorld w;
  nlohmann::json card =
      picture("Card", {with("PhysicsBody", {{"mass", 1}}), with("Interactable"), with("objItemHands")}, {2, 0.2, 0});
  PlayerLevel l = loadPlayerLevel(w, {card});
  w.frames(1);
  auto* item = w->find("Card")->getComponent<objItemHands>();
  item->Action();
  w.frames(40);
  ASSERT_TRUE(l.hand->CheckForItemName("Card"));
  l.hand->Hide();
  EXPECT_FALSE(spriteOf(w, "Card").enabled());
  l.hand->Show();
  EXPECT_TRUE(spriteOf(w, "Card").enabled());
  item->FadeOut();
  w.frames(40);
  EXPECT_EQ(spriteOf(w, "Card").color, kPictureColour.withAlpha(0));
}

}  // namespace
}  // namespace gloam::test
