// Fonts are read by FreeType after their table directory is checked against the bytes that
// exist; a damaged font is a content error naming the file and the fault, never a crash or an
// atlas-sized allocation per glyph.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "runtime/core/content_error.h"
#include "runtime/core/size_caps.h"
#include "runtime/render/font.h"
#include "support/bad_file.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

// The share of the atlas pixels under a glyph's quad that carry ink.
float inkUnder(const Font& font, const GlyphQuad& q) {
  const Texture& atlas = font.atlas();
  const int x0 = static_cast<int>(q.uvMin.x * atlas.width()), x1 = static_cast<int>(q.uvMax.x * atlas.width());
  const int y0 = static_cast<int>((1 - q.uvMax.y) * atlas.height()), y1 = static_cast<int>((1 - q.uvMin.y) * atlas.height());
  int inked = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) inked += atlas.pixel(x, y).a > 0.5f;
  return static_cast<float>(inked) / static_cast<float>(std::max(1, (x1 - x0) * (y1 - y0)));
}

// Text layout relies on these: a size is the height from the ascender to the descender, the
// baked glyphs stand on the baseline with their ink in the atlas where their quads point, and a
// character without a glyph takes a space's room.
TEST(FontFiles, GlyphsStandOnTheBaselineAndPointAtTheirInk) {
  const Font& font = *Font::fallback();
  EXPECT_NEAR(font.ascent(20) + font.descent(20), 20, 1e-3);
  EXPECT_GT(font.lineHeight(20), font.ascent(20) + font.descent(20) - 1e-3);
  float pen = 0;
  GlyphQuad a, p;
  ASSERT_TRUE(font.glyph(U'A', 48, pen, a));
  const float afterA = pen;
  ASSERT_TRUE(font.glyph(U'p', 48, pen, p));
  EXPECT_NEAR(a.min.y, 0, 1.5);  // A sits on the baseline
  EXPECT_GT(a.max.y, 30);        // and is a capital's height tall
  EXPECT_LT(p.min.y, -5);        // p's descender hangs below it
  EXPECT_GT(afterA, a.max.x - 1);
  EXPECT_GT(inkUnder(font, a), 0.15f);
  EXPECT_LT(inkUnder(font, a), 0.6f);
  EXPECT_NEAR(font.width("Mira", 24), font.width("Mira", 12) * 2, 1e-3);
  EXPECT_LT(font.width("iii", 20), font.width("WWW", 20));
  float space = 0, missing = 0;
  GlyphQuad unused;
  font.glyph(U' ', 20, space, unused);
  EXPECT_FALSE(font.glyph(U'\u4E00', 20, missing, unused));
  EXPECT_FLOAT_EQ(missing, space);
}

// The fuzzer's seeds must themselves be sound fonts, or every run starts from a refusal; the same
// glyphs as TrueType and as CFF outlines measure alike.
TEST(FontFiles, TheFuzzSeedsLoadAndMeasureAlikeInBothOutlineKinds) {
  const std::filesystem::path seeds = std::filesystem::path(GLOAM_FUZZ_REGRESSIONS_DIR) / ".." / "corpus" / "font";
  auto trueType = Font::load(seeds / "dejavu_sans_latin.ttf", "TrueType seed");
  auto cff = Font::load(seeds / "dejavu_sans_latin_cff.otf", "CFF seed");
  EXPECT_GT(trueType->width("Gloam", 20), 40);
  EXPECT_NEAR(cff->width("Gloam", 20), trueType->width("Gloam", 20), 1e-3);
  EXPECT_NEAR(cff->lineHeight(20), trueType->lineHeight(20), 1e-3);
  float pen = 0;
  GlyphQuad a, b;
  ASSERT_TRUE(trueType->glyph(U'g', 48, pen, a));
  ASSERT_TRUE(cff->glyph(U'g', 48, pen, b));
  EXPECT_NEAR(a.min.y, b.min.y, 1.01);
  EXPECT_NEAR(a.max.x - a.min.x, b.max.x - b.min.x, 1.01);
}

// A font past the cap (sparse, so nothing is written) and a FIFO in a font's place.
TEST(FontFiles, AreReadWithinTheCapAndOnlyWhenRegular) {
  TempDir dir;
  const std::filesystem::path big = dir.path() / "Big.ttf", pipe = dir.path() / "Pipe.ttf";
  std::ofstream(big) << "true";
  std::filesystem::resize_file(big, caps::kFontBytes + 1);
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::pair<std::filesystem::path, std::string> cases[] = {{big, "more than the " + std::to_string(caps::kFontBytes)},
                                                                 {pipe, "is not a regular file"}};
  for (const auto& [file, fault] : cases) {
    try {
      Font::load(file, file.filename().string());
      ADD_FAILURE() << file << " loaded";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), file.string());
      EXPECT_NE(e.fault().find(fault), std::string::npos) << e.what();
    }
  }
}

class BadFontFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadFontFiles, AreContentErrorsNamingTheFault) {
  expectRejected([](const std::filesystem::path& file) { Font::load(file, file.filename().string()); }, GetParam());
}

// Damaged copies of the fuzz seed, written by tools/make_font_fixtures.py.
INSTANTIATE_TEST_SUITE_P(
    Damaged, BadFontFiles,
    ::testing::Values(BadFile{"font/truncated_in_glyphs.ttf", "", "table 'GDEF' runs past the end of the file"},
                      BadFile{"font/truncated_in_directory.ttf", "", "directory of 15 tables runs past the end of the file"},
                      BadFile{"font/table_offset_past_end.ttf", "", "table 'glyf' runs past the end of the file"},
                      BadFile{"font/more_tables_than_bytes.ttf", "", "directory of 4000 tables runs past the end of the file"},
                      BadFile{"font/zero_glyphs.ttf", "", "holds no glyphs"},
                      BadFile{"font/glyph_count_past_locations.ttf", "", "claims 65535 glyphs but locates"},
                      BadFile{"font/line_one_unit_tall.ttf", "", "cannot be sized: invalid pixel size"},
                      BadFile{"font/line_fifty_units_tall.ttf", "", "pixels, larger than the atlas"},
                      BadFile{"font/png_named_ttf.ttf", "", "not a TrueType or OpenType font"}),
    badFileName);

}  // namespace
}  // namespace gloam::test
