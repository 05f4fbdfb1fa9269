// Pictures are checked before they are decoded: the format must be the one the name gives and the
// size within the cap, so a few bytes cannot make the loader unpack gigabytes.
#include <gtest/gtest.h>

#include "runtime/render/texture.h"
#include "support/bad_file.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

TEST(PictureFiles, TheProjectsPicturesLoad) {
  auto reticle = Texture::load(projectContent() / "textures" / "reticle.png", "textures/reticle.png");
  EXPECT_GT(reticle->width(), 0);
  EXPECT_EQ(reticle->pixels().size(), static_cast<std::size_t>(reticle->width()) * reticle->height() * 4);
}

class BadPictureFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadPictureFiles, AreContentErrorsNamingTheFile) {
  expectRejected([](const std::filesystem::path& file) { Texture::load(file, file.filename().string()); }, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Regressions, BadPictureFiles,
                         ::testing::Values(BadFile{"picture/tga_named_png.png", "", "not a PNG or JPEG picture as its name says"},
                                           BadFile{"picture/png_named_jpg.jpg", "", "not a PNG or JPEG picture as its name says"},
                                           BadFile{"picture/wider_than_cap.png", "", "8193 x 1 pixels"},
                                           BadFile{"picture/more_pixels_than_cap.png", "", "6000 x 6000 pixels"},
                                           BadFile{"picture/chunk_longer_than_file.png", "", "runs past the end of the file"}),
                         badFileName);

}  // namespace
}  // namespace gloam::test
