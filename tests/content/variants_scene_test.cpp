// One class that content knows by several names, each a configuration of it (as the image
// filters are rows of one table): each name makes its own configuration, answers to its own name
// only, keeps it in copies and template overrides, and has its own fields in the schema.
#include <gtest/gtest.h>

#include <typeindex>

#include "runtime/content/registry.h"
#include "runtime/content/schema.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/content_error.h"
#include "support/test_world.h"

namespace gloam::test {

// One configuration of Dial, given to both the constructor and describeDial. Each Dial keeps a
// pointer to its row rather than a copy, so a row must outlive every dial made from it; the two
// below have static storage.
struct DialKind {
  int initialSetting;
  bool hasNeedle;
};
const DialKind kRedDial{3, false};
const DialKind kBlueDial{8, true};

class Dial : public Behaviour {
 public:
  // The row's setting is only a starting value: a blue dial begins at 8 until content or code sets
  // another.
  explicit Dial(const DialKind& kind) : setting(kind.initialSetting), kind_(&kind) {}
  // Both names share one C++ class, so the row returned here is what distinguishes a red dial from
  // a blue one.
  const DialKind* kind() const { return kind_; }

  int setting;
  float needle = 0;
  // Not described to the registry as a field; it counts what Turn adds, so a test can tell which
  // dial an event reached.
  int turned = 0;
  void Turn(int by) { turned += by; }

 private:
  const DialKind* kind_;
};

// Called with the row of the name being described, so the same class gets a different field list
// under each name.
void describeDial(TypeBuilder<Dial>& type, const DialKind& kind) {
  type.base<Behaviour>().field("setting", &Dial::setting).method("Turn", &Dial::Turn);
  // Every Dial has the needle member, but only a row with hasNeedle exposes it to content. The
  // explicit reference return type matters: without it the lambda would return a copy and writes
  // would be lost.
  if (kind.hasNeedle) type.field<float>("needle", [](auto& dial) -> auto& { return dial.needle; });
}

// Runs during static initialisation, after the rows above it in this file. The && means BlueDial
// is not registered if the first call yields false.
[[maybe_unused]] static const bool dialsRegistered =
    Registry::instance().addVariant<Dial>("RedDial", kRedDial, &Dial::kind, &describeDial) &&
    Registry::instance().addVariant<Dial>("BlueDial", kBlueDial, &Dial::kind, &describeDial);

namespace {

using nlohmann::json;

std::filesystem::path dialContent() { return fixture("content/fixtures/content"); }

// An unregistered type gives "?", so a comparison fails with a readable name instead of
// dereferencing null.
std::string typeName(const Component& c) {
  const TypeInfo* type = Registry::instance().typeOf(c);
  return type ? type->name : "?";
}

EventArg turns(int by) {
  EventArg arg;
  arg.kind = EventArg::Kind::Int;
  arg.i = by;
  return arg;
}

// The red dial first, so that a lookup by class alone would find it.
const char* const kPanel = R"({"objects": [{"name": "Panel", "components": [
    {"type": "RedDial", "fields": {"setting": 5}},
    {"type": "BlueDial", "fields": {"needle": 0.5}}]},
  {"name": "Lone", "components": [{"type": "RedDial"}]}]})";

TEST(Variants, EachNameMakesItsOwnConfigurationAndAnswersToItsOwnName) {
  TestWorld w(dialContent());
  w.load(json::parse(kPanel));
  SceneObject& panel = *find("Panel");
  const std::vector<Dial*> dials = panel.getComponents<Dial>();
  ASSERT_EQ(dials.size(), 2u);
  EXPECT_EQ(typeName(*dials[0]), "RedDial");
  EXPECT_EQ(typeName(*dials[1]), "BlueDial");
  EXPECT_EQ(dials[0]->setting, 5);
  // The panel's JSON sets only the needle here, so 8 comes from kBlueDial.
  EXPECT_EQ(dials[1]->setting, 8) << "the blue dial's own default";
  EXPECT_FLOAT_EQ(dials[1]->needle, 0.5f);

  // The red dial comes first on the panel, so a lookup by class would have turned it and left 2 in
  // the wrong counter.
  EXPECT_TRUE(invokeMethod(panel, "BlueDial", "Turn", turns(2)));
  EXPECT_EQ(dials[0]->turned, 0);
  EXPECT_EQ(dials[1]->turned, 2);
  EXPECT_TRUE(hasComponentOfType(*find("Lone"), "RedDial"));
  EXPECT_FALSE(hasComponentOfType(*find("Lone"), "BlueDial"));
  EXPECT_FALSE(invokeMethod(*find("Lone"), "BlueDial", "Turn", turns(1)));
  EXPECT_TRUE(w.log.lines().empty());
  EXPECT_EQ(Registry::instance().find(std::type_index(typeid(Dial))), nullptr) << "the class has no name of its own";

  try {
    w.load(json::parse(R"({"objects": [{"components": [{"type": "RedDial", "fields": {"needle": 1}}]}]})"));
    // Reached only if the load accepts the field and throws nothing.
    FAIL() << "the red dial has no needle";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("RedDial has no field \"needle\""), std::string::npos) << e.what();
  }
}

TEST(Variants, CopiesAndTemplateOverridesKeepEachComponentsName) {
  TestWorld w(dialContent());
  w.load(json::parse(kPanel));
  // 9 is neither the row's default nor a value in the JSON, so the copy can only get it from the
  // live component.
  find("Panel")->getComponents<Dial>()[1]->setting = 9;
  const std::vector<Dial*> copied = instantiate(*find("Panel"))->getComponents<Dial>();
  ASSERT_EQ(copied.size(), 2u);
  EXPECT_EQ(typeName(*copied[0]), "RedDial");
  EXPECT_EQ(typeName(*copied[1]), "BlueDial");
  EXPECT_EQ(copied[0]->setting, 5);
  EXPECT_EQ(copied[1]->setting, 9);
  EXPECT_FLOAT_EQ(copied[1]->needle, 0.5f);

  // The template carries a red dial: naming it on the copy sets it, naming the blue one adds one.
  w.load(json::parse(R"({"objects": [{"name": "Copy", "template": "templates/Dials", "components": [
    {"type": "BlueDial", "fields": {"setting": 1}}, {"type": "RedDial", "fields": {"setting": 6}}]}]})"));
  const std::vector<Dial*> dials = find("Copy")->getComponents<Dial>();
  ASSERT_EQ(dials.size(), 2u);
  // The overrides list blue first, yet red keeps index 0 because it came with the template; the
  // added blue dial follows it.
  EXPECT_EQ(typeName(*dials[0]), "RedDial");
  EXPECT_EQ(dials[0]->setting, 6);
  EXPECT_EQ(typeName(*dials[1]), "BlueDial");
  EXPECT_EQ(dials[1]->setting, 1);
}

TEST(Variants, TheSchemaListsEachNameWithItsOwnFields) {
  const json defs = contentSchema()["$defs"];
  ASSERT_TRUE(defs.contains("component.RedDial"));
  ASSERT_TRUE(defs.contains("component.BlueDial"));
  EXPECT_FALSE(defs.contains("component.Dial"));
  // Indexing a const json with a missing key is undefined, so the assertions that both components
  // exist must come before this is called.
  auto fields = [&](const char* type) { return defs[std::string("component.") + type]["properties"]["fields"]["properties"]; };
  EXPECT_TRUE(fields("RedDial").contains("setting"));
  EXPECT_FALSE(fields("RedDial").contains("needle"));
  EXPECT_EQ(fields("BlueDial")["needle"]["type"], "number");
  EXPECT_EQ(fields("BlueDial")["setting"]["type"], "integer");
}

}  // namespace
}  // namespace gloam::test
