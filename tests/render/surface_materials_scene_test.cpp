// The surface materials that the levels build with: each loads, lays its texture by world
// position at a plausible scale, tiles without a visible seam, and stays dark and muted enough
// for a house at night while a lamp still shows it. The "Surfaces" scene shows them all.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_source.h"
#include "runtime/content/library.h"
#include "runtime/render/material.h"
#include "runtime/render/mesh_renderer.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

const char* const kSurfaces[] = {"Wallpaper", "WallpaperFaded", "WoodFloor", "Planks", "Plaster", "Tiles", "HospitalTiles",
                                 "Brick", "Stone", "Concrete", "Grass", "Mud", "Bark", "Water", "RustedMetal", "Roof",
                                 "Carpet", "Chalkboard", "Sand"};

// Mean difference of the channels of pixel a and pixel b, in 0..255 levels.
double difference(const Texture& t, int ax, int ay, int bx, int by) {
  double sum = 0;
  for (int c = 0; c < 3; ++c) {
    const std::size_t a = (static_cast<std::size_t>(ay) * t.width() + ax) * 4 + c;
    const std::size_t b = (static_cast<std::size_t>(by) * t.width() + bx) * 4 + c;
    sum += std::abs(static_cast<int>(t.pixels()[a]) - static_cast<int>(t.pixels()[b]));
  }
  return sum / 3;
}

// How far apart neighbouring pixels lie on average, across the picture's wrap and inside it.
struct Seams {
  double acrossColumns = 0, acrossRows = 0, insideColumns = 0, insideRows = 0;
};

Seams seamsOf(const Texture& t) {
  const int w = t.width(), h = t.height();
  Seams s;
  for (int y = 0; y < h; ++y) {
    s.acrossColumns += difference(t, w - 1, y, 0, y) / h;
    for (int x = 0; x + 1 < w; ++x) s.insideColumns += difference(t, x, y, x + 1, y) / (h * (w - 1.0));
  }
  for (int x = 0; x < w; ++x) {
    s.acrossRows += difference(t, x, h - 1, x, 0) / w;
    for (int y = 0; y + 1 < h; ++y) s.insideRows += difference(t, x, y, x, y + 1) / (w * (h - 1.0));
  }
  return s;
}

class SurfaceMaterial : public ::testing::TestWithParam<const char*> {};

TEST_P(SurfaceMaterial, TilesAtTrueScaleWithoutASeamAndStaysDarkButReadable) {
  TestWorld w;
  const std::string name = GetParam();
  const auto m = w.content().asset<Material>("materials/surfaces/" + name + ".json");
  EXPECT_EQ(m->shader()->name(), "Standard");
  // Between a brick course and a stretch of lake: metres a repeat.
  EXPECT_GE(m->getFloat("_Tiling"), 0.5f);
  EXPECT_LE(m->getFloat("_Tiling"), 5.0f);
  const std::shared_ptr<Texture>& t = m->mainTexture();
  ASSERT_TRUE(t);
  EXPECT_EQ(t->name(), "textures/surfaces/" + name + ".png");
  EXPECT_EQ(t->width(), 256);
  EXPECT_EQ(t->height(), 256);

  // The last column runs on into the first as any column into the next (within twice the usual
  // step and a level); a tile that does not wrap shows a line at every repeat.
  const Seams s = seamsOf(*t);
  EXPECT_LE(s.acrossColumns, 2 * s.insideColumns + 1) << "left and right edges do not meet";
  EXPECT_LE(s.acrossRows, 2 * s.insideRows + 1) << "top and bottom edges do not meet";

  double luminance = 0, chroma = 0;
  const std::size_t count = t->pixels().size() / 4;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* p = &t->pixels()[i * 4];
    luminance += (0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2]) / 255 / count;
    chroma += (std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]})) / 255.0 / count;
  }
  EXPECT_GT(luminance, 0.06) << "too dark to read under a lamp";
  EXPECT_LT(luminance, 0.5) << "too bright for a house at night";
  EXPECT_LT(chroma, 0.25) << "too colourful";
}

INSTANTIATE_TEST_SUITE_P(Surfaces, SurfaceMaterial, ::testing::ValuesIn(kSurfaces),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The scene that shows them: it loads clean, and every surface has a wall in it.
TEST(SurfacesScene, HasAWallOfEverySurfaceUnderALamp) {
  TestWorld w;
  w->loadSceneNow("Surfaces");
  w.frames(2);
  EXPECT_EQ(w->sceneName(), "Surfaces");
  for (const std::string& line : w.log.lines()) EXPECT_EQ(line.find("issing"), std::string::npos) << line;
  for (const char* name : kSurfaces) {
    SceneObject* wall = w->find(std::string(name) + "Wall");
    ASSERT_NE(wall, nullptr) << name;
    EXPECT_EQ(wall->getComponent<MeshRenderer>()->sharedMaterial->name, "materials/surfaces/" + std::string(name) + ".json");
    EXPECT_NE(w->find(std::string(name) + "Lamp"), nullptr) << name;
  }
  // The place's ambience comes through the Ogg reader and plays.
  const auto* ambience = w->find("Ambience")->getComponent<AudioSource>();
  ASSERT_TRUE(ambience->clip);
  EXPECT_GT(ambience->clip->length(), 10.0f);
  EXPECT_TRUE(ambience->isPlaying());
}

}  // namespace
}  // namespace gloam::test
