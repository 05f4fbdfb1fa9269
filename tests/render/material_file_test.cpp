// A material's "_Tiling" is metres per repeat of its texture: a number of 0 or more. Anything else
// is a content error naming the file and the property, never a texture laid at a nonsense scale.
#include <gtest/gtest.h>

#include <fstream>

#include "runtime/core/content_error.h"
#include "runtime/render/material.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

struct TilingFile {
  const char* name;
  const char* value;  // the JSON of "_Tiling"
  float tiling;       // what a good value reads as; below 0 for a value that is refused
};

class MaterialTiling : public ::testing::TestWithParam<TilingFile> {};

TEST_P(MaterialTiling, ReadsMetresPerRepeatOrNamesTheFault) {
  const TilingFile& c = GetParam();
  TempDir dir;
  const std::filesystem::path file = dir.path() / "Wallpaper.json";
  std::ofstream(file) << R"({"shader": "Standard", "properties": {"_Color": [0.5, 0.4, 0.3], "_Tiling": )" << c.value
                      << "}}";
  if (c.tiling >= 0) {
    const auto m = Material::load(file, "materials/Wallpaper");
    EXPECT_FLOAT_EQ(m->getFloat("_Tiling"), c.tiling);
    EXPECT_TRUE(m->hasProperty("_Tiling"));
    return;
  }
  try {
    Material::load(file, "materials/Wallpaper");
    ADD_FAILURE() << "loaded _Tiling " << c.value;
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), file.string());
    EXPECT_EQ(e.where(), "properties._Tiling");
    EXPECT_NE(e.fault().find("metres per repeat"), std::string::npos) << e.fault();
  }
}

INSTANTIATE_TEST_SUITE_P(Values, MaterialTiling,
                         ::testing::Values(TilingFile{"Metres", "2.5", 2.5f}, TilingFile{"WholeMetres", "3", 3},
                                           TilingFile{"ZeroKeepsTheMeshUv", "0", 0},
                                           TilingFile{"Negative", "-1", -1}, TilingFile{"Text", "\"2m\"", -1},
                                           TilingFile{"Colour", "[1, 1, 1]", -1}, TilingFile{"Switch", "true", -1}),
                         [](const ::testing::TestParamInfo<TilingFile>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gloam::test
