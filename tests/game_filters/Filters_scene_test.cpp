// The image filters headless: which properties reach the material, made anew for each image, and
// the blur's intermediate textures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/filters/BlursLODPE.h"
#include "game/filters/PostEffect.h"
#include "game_filters/filter_rig.h"
#include "runtime/content/registry.h"
#include "runtime/render/camera.h"
#include "runtime/render/render_system.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

// Null means the material doesn't hold the property, which tells it apart from one set to zero.
// Tests that read the kind straight off the result rely on the property being there.
const Material::Property* propertyOf(const Material& m, const std::string& name) {
  for (const Material::Property& p : m.properties())
    if (p.name == name) return &p;
  return nullptr;
}

// Adding or removing a filter type means changing the 45 here. The properties each content shader
// declares are the checklist, so a property added to a shader without a value from its filter
// fails by name, apart from the three the renderer fills.
TEST(Filters, EveryFilterTypeHasItsShaderAndFeedsEveryPropertyItDeclares) {
  TestWorld w;
  Camera* camera = addCamera(w.world());
  const std::vector<std::string> types = filterTypes();
  EXPECT_EQ(types.size(), 45u);
  for (const std::string& type : types) {
    auto shader = w.content().asset<Shader>(shaderPathOf(type));
    PostEffect* filter = addFilter(*camera, type, shader);
    w.frames(1);
    ASSERT_TRUE(filter->material()) << type;
    for (const ShaderProperty& declared : shader->properties()) {
      const std::string& property = declared.name;
      // The renderer sets these itself.
      if (property == "_MainTex" || property == "_MainTex_TexelSize" || property == "_Time") continue;
      EXPECT_NE(propertyOf(*filter->material(), property), nullptr) << type << " leaves " << property << " unset";
    }
    // The filters pile up on the one camera, so each is switched off after its turn and the next
    // frame runs only the filter under test.
    filter->setEnabled(false);
  }
}

TEST(Filters, AShaderWithoutAPropertyGetsOnlyThoseItHasAndStillDraws) {
  TestWorld w;
  Camera* camera = addCamera(w.world());
  PostEffect* filter = addFilter(*camera, "NightVisionsPE", fixtureShader("OnlyNoise.frag"));
  w.frames(1);
  const int blits = w->system<RenderSystem>()->stats().blits;
  const Material& m = *filter->material();
  ASSERT_NE(propertyOf(m, "_Noise"), nullptr);
  // Nothing set Noise, so 0.5 is the filter's own starting value.
  EXPECT_FLOAT_EQ(m.getFloat("_Noise"), 0.5f);
  // Null shows that properties the shader lacks are left out altogether, not sent with a zero.
  EXPECT_EQ(propertyOf(m, "_Power"), nullptr);
  EXPECT_EQ(propertyOf(m, "_Flicker"), nullptr);
  EXPECT_GE(blits, 2) << "the pass through the material and the copy to the screen";
}

// The material is kept from image to image (a steady frame allocates nothing), and each image
// still draws with the field values of that moment; another shader gets a material of its own.
TEST(Filters, EachImageGetsTheFieldsOfThatMomentOnTheMaterialOfItsShader) {
  TestWorld w;
  Camera* camera = addCamera(w.world());
  PostEffect* filter = addFilter(*camera, "NightVisionsPE", fixtureShader("OnlyNoise.frag"));
  w.frames(1);
  const Material* first = filter->material().get();
  filter->value<float>("Noise") = 0.25f;
  w.frames(1);
  EXPECT_EQ(filter->material().get(), first) << "the same material for the same shader";
  EXPECT_FLOAT_EQ(filter->material()->getFloat("_Noise"), 0.25f);
  // Field values live on the filter, not on the material, so the 0.25 set under the old shader
  // must turn up on the new material without being set again.
  filter->Shader = w.content().asset<Shader>("shaders/NightVisions.frag");
  w.frames(1);
  ASSERT_TRUE(filter->material());
  EXPECT_EQ(filter->material()->shader(), filter->Shader) << "a new shader, a material of its own";
  EXPECT_FLOAT_EQ(filter->material()->getFloat("_Noise"), 0.25f);
  filter->Shader = nullptr;
  w.frames(1);
  EXPECT_FALSE(filter->material()) << "no shader, no material";
}

// No field is set here, so the expected numbers are the filters' defaults. What is under test is
// the conversion: the table row, not the C++ type of the field, decides whether a value arrives as
// an int, a float or a vector.
TEST(Filters, ValuesTakeTheKindTheirRowGives) {
  TestWorld w;
  Camera* camera = addCamera(w.world());
  PostEffect* hatch = addFilter(*camera, "CrosshatchsPE", w.content().asset<Shader>("shaders/Crosshatchs.frag"));
  PostEffect* holes = addFilter(*camera, "BlackHolesPE", w.content().asset<Shader>("shaders/BlackHoles.frag"));
  PostEffect* legos = addFilter(*camera, "LegosPE", w.content().asset<Shader>("shaders/Legos.frag"));
  PostEffect* posterize = addFilter(*camera, "PosterizesPE", w.content().asset<Shader>("shaders/Posterizes.frag"));
  PostEffect* rain = addFilter(*camera, "D2RainsPE", w.content().asset<Shader>("shaders/D2Rains.frag"));
  // All five filters stay enabled, so a single frame fills every material.
  w.frames(1);
  EXPECT_EQ(propertyOf(*hatch->material(), "_Size")->kind, Material::Kind::Int);
  EXPECT_EQ(hatch->material()->getInt("_Size"), 5);
  EXPECT_TRUE(holes->material()->getVector("_Position") == Vector4(0.3f, 0.5f, 0, 0));
  EXPECT_FLOAT_EQ(legos->material()->getFloat("_Shadow"), 1);
  EXPECT_FLOAT_EQ(rain->material()->getFloat("_DarkMode"), 0);
  EXPECT_EQ(propertyOf(*posterize->material(), "_Level")->kind, Material::Kind::Float) << "an int field sent as a float";
  EXPECT_FLOAT_EQ(posterize->material()->getFloat("_Level"), 8);
}

// Each field reads from content into its own place, and a copy of the camera keeps every
// filter's name and values.
TEST(Filters, ContentValuesReachTheShaderAndCopiesKeepThem) {
  TestWorld w;
  w.load(nlohmann::json::parse(R"({"objects": [{"name": "Eye", "tag": "MainCamera", "components": [
    {"type": "Camera"},
    {"type": "D2FogsPE", "fields": {"Shader": "shaders/D2Fogs.frag", "Color": [0.5, 0.25, 1], "Density": 1.5,
                                    "VerticalSpeed": 0.75}},
    {"type": "D2FogsNoiseTexPE", "fields": {"Shader": "shaders/D2FogsNoiseTex.frag", "Size": 3,
                                            "Noise": "textures/filter_noise.png"}},
    {"type": "BlursLODPE", "fields": {"Shader": "shaders/BlursLOD.frag", "Lod": 2, "Iterations": 3}}]}]})"));
  // Copied before the first frame, and the original then switched off, so what is checked below
  // has gone through both the reading of content and the copying.
  SceneObject* copy = instantiate(*find("Eye"));
  find("Eye")->setActive(false);
  w.frames(1);
  const std::vector<PostEffect*> filters = copy->getComponents<PostEffect>();
  ASSERT_EQ(filters.size(), 3u);
  std::vector<std::string> names;
  // The registry names each component by its actual type, so a copy that came out as a plain
  // PostEffect would show here; the comparison also holds the filters to their order in content.
  for (const PostEffect* f : filters) names.push_back(Registry::instance().typeOf(*f)->name);
  EXPECT_EQ(names, (std::vector<std::string>{"D2FogsPE", "D2FogsNoiseTexPE", "BlursLODPE"}));

  const Material& fog = *filters[0]->material();
  EXPECT_TRUE(fog.getColor("_Color") == Color(0.5f, 0.25f, 1, 1));
  EXPECT_FLOAT_EQ(fog.getFloat("_Density"), 1.5f);
  // The shader's name can differ from the field's: VerticalSpeed feeds _VSpeed.
  EXPECT_FLOAT_EQ(fog.getFloat("_VSpeed"), 0.75f);
  EXPECT_FLOAT_EQ(fog.getFloat("_Speed"), 0.2f) << "a field left out keeps its default";
  const Material& noisyFog = *filters[1]->material();
  EXPECT_FLOAT_EQ(noisyFog.getFloat("_Size"), 3);
  EXPECT_FLOAT_EQ(noisyFog.getFloat("_Density"), 2);
  ASSERT_TRUE(noisyFog.getTexture("_NoiseTex"));
  EXPECT_EQ(noisyFog.getTexture("_NoiseTex")->name(), "textures/filter_noise.png");
  auto* blur = dynamic_cast<BlursLODPE*>(filters[2]);
  ASSERT_NE(blur, nullptr) << "the blur copies as the blur";
  EXPECT_FLOAT_EQ(blur->material()->getFloat("_Lod"), 2);
  EXPECT_EQ(blur->reflectionTexture1()->mipGenerations(), 2) << "three passes";
}

// Odd passes write the first texture and even passes the second, each write rebuilding that
// texture's mipmaps, so the generation counts show which passes wrote where.
TEST(Filters, TheBlurMakesTwoMipmappedTexturesOnceAndWritesThemInTurn) {
  TestWorld w;
  Camera* camera = addCamera(w.world());
  auto* blur = static_cast<BlursLODPE*>(addFilter(*camera, "BlursLODPE", w.content().asset<Shader>("shaders/BlursLOD.frag")));
  blur->value<int>("Iterations") = 3;
  w.frames(1);
  const auto t1 = blur->reflectionTexture1(), t2 = blur->reflectionTexture2();
  ASSERT_TRUE(t1 && t2);
  // rfind from position 0 can match only at the start, so 0 means the name begins with this
  // prefix, whatever follows it.
  EXPECT_EQ(t1->name().rfind("__MirrorReflection1", 0), 0u) << t1->name();
  EXPECT_EQ(t2->name().rfind("__MirrorReflection2", 0), 0u) << t2->name();
  EXPECT_TRUE(t1->useMipmaps());
  EXPECT_EQ(t1->width(), w->system<RenderSystem>()->screenWidth());
  EXPECT_EQ(t1->mipGenerations(), 2) << "passes 1 and 3";
  EXPECT_EQ(t2->mipGenerations(), 1) << "pass 2";
  EXPECT_FLOAT_EQ(blur->material()->getFloat("_CustomFloatParam1"), 3);
  w.frames(1);
  EXPECT_EQ(blur->reflectionTexture1(), t1) << "kept once made";
  // The count runs on over frames: 2 from the first and 2 from the second make 4, so the same
  // texture was written again.
  EXPECT_EQ(t1->mipGenerations(), 4);
}

}  // namespace
}  // namespace gloam::test
