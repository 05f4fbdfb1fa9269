// The material files' schema that --schema prints and the material reader take and refuse the same
// files: the shader's name, the properties that shader has and the kind of value each holds.
#include <gtest/gtest.h>

#include <fstream>

#include "runtime/content/schema.h"
#include "runtime/core/content_error.h"
#include "runtime/render/material.h"
#include "support/schema_validator.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

using nlohmann::json;

// One material text judged twice, once by the schema and once by the reader. The where member also
// picks the branch of the test: null means both must accept the text, anything else must equal the
// place in the reader's error. The schema's own message only has to be non-empty, since its
// wording is not compared.
struct MaterialCase {
  const char* name;
  const char* text;
  const char* where;  // where the reader places the fault; null for a file both accept
};

// Supplies the schema's side of the comparison to the table of cases and to the walk over the
// project's files, so both are judged by the same definition.
class MaterialSchema : public ::testing::TestWithParam<MaterialCase> {
 protected:
  // The schema's verdict: empty when it accepts the file.
  static std::string schemaFault(const json& material) {
    // Static, so the schema is built on the first call and reused by the later ones.
    static const json schema = contentSchema();
    // The check starts at a reference to the material definition, so a material is not measured
    // against the rest of the content schema. The validator still holds the whole schema, because
    // the reference is resolved from its root.
    return MiniValidator(schema).check({{"$ref", "#/$defs/material"}}, material, "material");
  }
  TestWorld world;  // the project's content, for the textures that materials name
};

// Each case writes its text to a file for the reader and parses the same text for the schema, so a
// difference in verdict can come only from the two sets of rules.
TEST_P(MaterialSchema, AcceptsAndRefusesWhatTheReaderDoes) {
  const MaterialCase& c = GetParam();
  TempDir dir;
  const std::filesystem::path file = dir.path() / "Sample.json";
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before the reader opens the file.
  std::ofstream(file) << c.text;
  // The parse throws on malformed text, so a case must be well-formed JSON and wrong only in its
  // meaning.
  const std::string fault = schemaFault(json::parse(c.text));
  if (!c.where) {
    EXPECT_EQ(fault, "");
    EXPECT_NO_THROW(Material::load(file, "materials/Sample"));
    // The place is null here and must not reach the comparison below.
    return;
  }
  // An expectation rather than an assertion: the reader is still tried when the schema wrongly
  // accepts, so one run shows both verdicts.
  EXPECT_NE(fault, "") << "the schema accepts it";
  try {
    Material::load(file, "materials/Sample");
    ADD_FAILURE() << "the reader accepts it";
  } catch (const ContentError& e) {
    // The error carries the path on disk, not the asset name "materials/Sample" that was passed
    // beside it.
    EXPECT_EQ(e.file(), file.string());
    EXPECT_EQ(e.where(), c.where) << e.what();
  }
}

// A bad value is placed at "properties." plus the property's name, and a fault in a top-level
// member at that member's name. Texts without a shader are held to the Standard shader's
// properties, so "_Glossiness" passes there, while "_MainTex" is refused for "Unlit/Color". The
// names become test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, MaterialSchema,
    ::testing::Values(
        MaterialCase{"StandardByDefault", R"({"properties": {"_Color": [1, 0, 0], "_Glossiness": 0.5}})", nullptr},
        MaterialCase{"Empty", R"({})", nullptr},
        MaterialCase{"EveryStandardProperty",
                     R"({"shader": "Standard", "properties": {"_Color": [1, 1, 1, 1], "_MainTex": "textures/filter_noise.png",
                         "_EmissionColor": [0, 0, 0], "_Glossiness": 0, "_Metallic": 1, "_Tiling": 2.5}})",
                     nullptr},
        MaterialCase{"UnlitColour", R"({"shader": "Unlit/Color", "properties": {"_Color": [1, 1, 1, 0.5]}})", nullptr},
        MaterialCase{"UnlitTexture",
                     R"({"shader": "Unlit/Transparent", "properties": {"_MainTex": "textures/filter_noise.png"}})", nullptr},
        MaterialCase{"UnknownShader", R"({"shader": "Standrd", "properties": {"_Color": [1, 1, 1]}})", "shader"},
        MaterialCase{"ShaderNotAName", R"({"shader": 3})", "shader"},
        MaterialCase{"TextureForAColour", R"({"properties": {"_Color": "textures/filter_noise.png"}})", "properties._Color"},
        MaterialCase{"ColourForATexture", R"({"properties": {"_MainTex": [1, 1, 1]}})", "properties._MainTex"},
        MaterialCase{"ColourForANumber", R"({"properties": {"_Glossiness": [0.5, 0.5, 0.5]}})", "properties._Glossiness"},
        MaterialCase{"NumberForAColour", R"({"shader": "Transparent", "properties": {"_EmissionColor": 1}})",
                     "properties._EmissionColor"},
        MaterialCase{"SwitchForANumber", R"({"properties": {"_Metallic": true}})", "properties._Metallic"},
        MaterialCase{"ColourOfTwoNumbers", R"({"properties": {"_Color": [1, 1]}})", "properties._Color"},
        MaterialCase{"ColourOfText", R"({"properties": {"_Color": [1, "1", 1]}})", "properties._Color"},
        MaterialCase{"PropertyTheShaderLacks",
                     R"({"shader": "Unlit/Color", "properties": {"_MainTex": "textures/filter_noise.png"}})",
                     "properties._MainTex"},
        MaterialCase{"UnknownProperty", R"({"properties": {"_Colour": [1, 1, 1]}})", "properties._Colour"},
        MaterialCase{"NegativeTiling", R"({"properties": {"_Tiling": -1}})", "properties._Tiling"},
        MaterialCase{"PropertiesNotAnObject", R"({"properties": [1, 2]})", "properties"},
        MaterialCase{"UnknownMember", R"({"shader": "Standard", "colour": [1, 1, 1]})", "colour"}),
    [](const ::testing::TestParamInfo<MaterialCase>& info) { return std::string(info.param.name); });

// Every material of the project passes both.
TEST_F(MaterialSchema, EveryMaterialOfTheProjectPassesTheSchemaAndTheReader) {
  const std::filesystem::path folder = projectContent() / "materials";
  int checked = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().string());
    // The asset name is the path below the content folder without its extension:
    // materials/walls/Brick.json gives "materials/walls/Brick". The generic form keeps forward
    // slashes on every platform.
    const std::string path = "materials/" + std::filesystem::relative(entry.path(), folder).replace_extension().generic_string();
    EXPECT_EQ(schemaFault(ContentLibrary::readJson(entry.path(), path)), "");
    EXPECT_NO_THROW(Material::load(entry.path(), path));
    ++checked;
  }
  // Without this count the test would pass on an empty folder or a filter that matched nothing; at
  // least 21 files must have been read.
  EXPECT_GT(checked, 20);
}

}  // namespace
}  // namespace gloam::test
