/*
 * Loads scenes and templates from JSON, given inline or written to a temporary folder, and checks
 * the object tree, fields, references and event lists that come out. Most documents use the Probe
 * component registered below: the loader fills its fields, event lists call its methods, and the
 * tests read back what it recorded. A test first opens a TestWorld, because find and instantiate
 * take no world argument, then loads and looks objects up by name or path. Failure tests catch
 * ContentError and compare its file, place and fault, often checking too that no object was left
 * behind. The closing tests hold the generated schema against Probe and against the project's own
 * content.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>

#include "runtime/content/registry.h"
#include "runtime/content/schema.h"
#include "runtime/core/content_error.h"
#include "runtime/core/size_caps.h"
#include "support/schema_validator.h"
#include "support/test_world.h"

namespace gloam::test {

enum class Mood { Calm, Angry };
// The variable exists so that the registration runs during static initialisation, before any test
// loads a mood. The names come back in this order in the schema and in the "expected one of"
// message, which tests below compare word for word.
[[maybe_unused]] static const bool moodNames = registerEnum<Mood>({{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});

// Carries one field of each kind, a method for event lists, and records what it saw.
class Probe : public Behaviour {
 public:
  std::string label;
  bool keep = false;
  int number = 0;
  float speed = 1.5f;
  Mood mood = Mood::Calm;
  Color tint = Color::white();
  std::vector<Vector3> points;
  Ref<SceneObject> partner;
  Ref<Probe> other;
  Ref<SceneObject> icon;
  EventList onSeen;
  // Not registered as a field, so content cannot set it and a copy starts again from 0. The same
  // goes for foundPartnerOnCreate and the placed values: they record what happened to this one
  // component.
  int counted = 0;
  bool foundPartnerOnCreate = false;

  // Adds instead of storing, so the total shows how many calls arrived and with what: 2 and then 3
  // leave 5.
  void Count(int n) { counted += n; }
  // Several arguments of every kind, as level content passes them to player operations.
  void Place(Vector3 at, bool keepHeight, float speed, std::string why, SceneObject* by) {
    placedAt = at;
    placedKeepHeight = keepHeight;
    placedSpeed = speed;
    placedWhy = std::move(why);
    placedBy = by;
  }
  Vector3 placedAt;
  bool placedKeepHeight = false;
  float placedSpeed = 0;
  std::string placedWhy;
  SceneObject* placedBy = nullptr;

 protected:
  // Runs after the loader has set the fields, so keep already holds the file's value here.
  void onCreate() override {
    if (keep) World::current().keepAcrossScenes(object());
    // Looks for an object by a fixed name, not through the partner field. A true result shows that
    // "Furniture" could already be found when this callback ran.
    foundPartnerOnCreate = find("Furniture") != nullptr;
  }
};

GLOAM_REGISTER(Probe) {
  // The strings are the names content uses in "fields" and "method". A member left out of this
  // list is unknown to the loader, to the schema and to event lists, so a new Probe field needs a
  // line here as well.
  type.base<Behaviour>()
      .field("label", &Probe::label)
      .field("keep", &Probe::keep)
      .field("number", &Probe::number)
      .field("speed", &Probe::speed)
      .field("mood", &Probe::mood)
      .field("tint", &Probe::tint)
      .field("points", &Probe::points)
      .field("partner", &Probe::partner)
      .field("other", &Probe::other)
      .field("icon", &Probe::icon)
      .field("onSeen", &Probe::onSeen)
      .method("Count", &Probe::Count)
      .method("Place", &Probe::Place);
}

namespace {

using nlohmann::json;

std::filesystem::path content() { return fixture("content/fixtures/content"); }

TEST(Content, FindSeesActiveObjectsInSceneOrderAndPathsSeeInactiveChildren) {
  TestWorld w(content());
  w.load(json::parse(R"({"objects": [
    {"name": "A", "tag": "Enemy", "children": [{"name": "Hidden", "active": false, "children": [{"name": "Deep"}]}]},
    {"name": "B", "tag": "Enemy"},
    {"name": "A", "tag": "Enemy"}
  ]})"));
  // Two active roots are called "A"; the first in scene order wins. Switching it off at the end of
  // the test makes the same search return the third root.
  EXPECT_EQ(find("A"), w->roots()[0].get());
  EXPECT_EQ(findWithTag("Enemy"), w->roots()[0].get());
  EXPECT_EQ(findAllWithTag("Enemy").size(), 3u);
  EXPECT_EQ(find("Hidden"), nullptr);
  // "Deep" is not switched off itself, but its parent is, and that is enough to hide it from find.
  EXPECT_EQ(find("Deep"), nullptr);
  EXPECT_EQ(find("A/Hidden"), nullptr);
  // findChild starts from a given object and walks inactive children too, so it is the way to
  // reach "Hidden" and switch it on.
  ASSERT_NE(w->roots()[0]->findChild("Hidden/Deep"), nullptr);
  w->roots()[0]->findChild("Hidden")->setActive(true);
  EXPECT_NE(find("A/Hidden/Deep"), nullptr);
  EXPECT_NE(find("Deep"), nullptr);
  w->roots()[0]->setActive(false);
  EXPECT_EQ(find("A"), w->roots()[2].get());
}

TEST(Content, EveryFieldKindLoadsAndReferencesResolveInTheFile) {
  TestWorld w(content());
  w.load(json::parse(R"({"objects": [
    {"name": "Furniture", "layer": 8, "static": true, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
     "components": [{"type": "Probe", "fields": {"label": "x", "number": 3, "speed": 2, "mood": "Angry",
       "tint": [0.5, 0.25, 1], "points": [[1, 2, 3]], "partner": "Other/Child", "other": "Other",
       "icon": {"template": "templates/Guard"}}}]},
    {"name": "Other", "components": [{"type": "Probe"}], "children": [{"name": "Child"}]}
  ]})"));
  Probe* p = find("Furniture")->getComponent<Probe>();
  EXPECT_EQ(p->number, 3);
  EXPECT_FLOAT_EQ(p->speed, 2);
  EXPECT_EQ(p->mood, Mood::Angry);
  // Three numbers make an opaque colour: the missing alpha becomes 1.
  EXPECT_EQ(p->tint, Color(0.5f, 0.25f, 1, 1));
  EXPECT_EQ(p->points, (std::vector<Vector3>{{1, 2, 3}}));
  // "Other" comes after "Furniture" in the file, so references can be resolved only once all the
  // file's objects are built.
  EXPECT_EQ(p->partner.get(), find("Other/Child"));
  // The file names an object, but the field holds a Probe, so the loader looks up that component
  // on the named object.
  EXPECT_EQ(p->other.get(), find("Other")->getComponent<Probe>());
  EXPECT_EQ(p->icon->name, "Guard");
  EXPECT_EQ(p->icon->world(), nullptr);  // templates stay out of the scene
  EXPECT_EQ(p->object()->layer, 8);
  EXPECT_TRUE(p->object()->isStatic);
  // A turn of 90 degrees about Y takes forward from +Z to +X.
  EXPECT_EQ(p->object()->forward(), Vector3(1, 0, 0));
  // A single number for "scale" applies to all three axes.
  EXPECT_EQ(p->object()->lossyScale(), Vector3(2, 2, 2));
  // Every object of the file exists before the first creation callback.
  EXPECT_TRUE(find("Other")->getComponent<Probe>()->foundPartnerOnCreate);
}

// A copy of a template that lists a component the template already has changes that one's fields;
// a type the template lacks is added as usual.
TEST(Content, ATemplateCopySetsFieldsOfTheTemplatesOwnComponents) {
  TestWorld w(content());
  w.load(json::parse(R"({"objects": [
    {"name": "Sentry", "template": "templates/Guard", "components": [{"type": "Probe", "fields": {"number": 9}}]},
    {"name": "Pair", "template": "templates/Guard", "components": [{"type": "AudioSource"}]}
  ]})"));
  const SceneObject* sentry = find("Sentry");
  // One Probe, not two: the listed component was merged into the template's own.
  ASSERT_EQ(sentry->getComponents<Probe>().size(), 1u);
  EXPECT_EQ(sentry->getComponent<Probe>()->number, 9);
  EXPECT_EQ(sentry->getComponent<Probe>()->mood, Mood::Angry) << "the template's other values stay";
  // The reference points at the copy's own "Eyes", not at the template's.
  EXPECT_EQ(sentry->getComponent<Probe>()->partner.get(), sentry->findChild("Eyes"));
  EXPECT_EQ(find("Pair")->getComponent<Probe>()->number, 7);
  // The template has no AudioSource, so this one is added: one component more than the template
  // root has.
  EXPECT_EQ(find("Pair")->components().size(), w.content().templateRoot("templates/Guard")->components().size() + 1);
}

// A child listed on a template copy under the name of one of the template's own (a path through
// named children) changes that object; any other name stays a new child under the copy's root.
TEST(Content, AChildNamedAsATemplatesOwnChangesItInsteadOfAddingOne) {
  struct Case {
    const char* name;
    const char* children;  // the copy's "children" list
    // The template's camera starts at 4; the 9 and 5 in the table are values set by the file, and
    // 4 means the camera's number was left alone.
    int cameraNumber;      // the template's camera Probe afterwards
    std::size_t cameraComponents;
    std::size_t rootChildren;  // the template has Head, Hand, Hand
    const char* lastChild;     // the template's last, or the one the file adds
  };
  const Case cases[] = {
      {"field set on the template's component", R"([{"name": "Head/Eyes/Camera", "components": [{"type": "Probe", "fields": {"number": 9}}]}])", 9, 1, 3, "Hand"},
      {"component added", R"([{"name": "Head/Eyes/Camera", "components": [{"type": "AudioSource"}]}])", 4, 2, 3, "Hand"},
      {"child by child", R"([{"name": "Head", "children": [{"name": "Eyes/Camera", "components": [{"type": "Probe", "fields": {"number": 5}}]}]}])", 5, 1, 3, "Hand"},
      {"unknown name is a new child", R"([{"name": "Head/Ears", "components": [{"type": "Probe", "fields": {"number": 9}}]}])", 4, 1, 4, "Head/Ears"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld w(content());
    w.load(json::parse(std::string(R"({"objects": [{"name": "W", "template": "templates/Watcher", "children": )") + c.children + "}]}"));
    const SceneObject* camera = find("W/Head/Eyes/Camera");
    ASSERT_NE(camera, nullptr);
    ASSERT_EQ(camera->getComponents<Probe>().size(), 1u);
    EXPECT_EQ(camera->getComponent<Probe>()->number, c.cameraNumber);
    EXPECT_EQ(camera->getComponent<Probe>()->label, "camera") << "the template's other values stay";
    EXPECT_EQ(camera->components().size(), c.cameraComponents);
    // Stays at 3 when the listed child was matched to one of the template's objects and becomes 4
    // when it was added as a new one.
    EXPECT_EQ(find("W")->children().size(), c.rootChildren);
    // New children go to the end, so the last name tells the two outcomes apart. In the unmatched
    // case the whole string "Head/Ears" is the new object's name; it is not split into a path.
    EXPECT_EQ(find("W")->children().back()->name, c.lastChild);
    EXPECT_EQ(find("W/Head")->children().size(), 1u) << "nothing is added beside the template's objects";
  }
}

// Siblings the file itself lists keep their meaning: a second "Extra" is a second object, and a
// copy of another template is its own object whatever its name.
TEST(Content, ChildrenListedOnACopyDoNotMergeIntoEachOther) {
  TestWorld w(content());
  w.load(json::parse(R"({"objects": [{"name": "W", "template": "templates/Watcher",
    "children": [{"name": "Extra"}, {"name": "Extra"}, {"name": "Head", "template": "templates/Guard"}]}]})"));
  const auto& children = find("W")->children();
  // The template's Head, Hand and Hand, followed by the three the file lists: the two "Extra"
  // objects stay apart, and the second "Head" does not merge into the first.
  ASSERT_EQ(children.size(), 6u);
  // The last child is the Guard copy that the file names "Head"; its Probe shows that it came from
  // the Guard template.
  EXPECT_NE(children.back()->getComponent<Probe>(), nullptr);
  // The Watcher's own "Head" is still the first child, and its camera has gained nothing from the
  // copy of the same name.
  EXPECT_EQ(children.front()->findChild("Eyes/Camera")->components().size(), 1u);
}

TEST(Content, AChildChangingATemplatesOwnIsRefusedWhereItCannotBeSure) {
  struct Case {
    const char* name;
    const char* children;
    const char* where;
    const char* fault;
  };
  // Three ways to be refused: the name fits two objects, the child sets something other than
  // components or children, or a merged component gets a value of the wrong type. In the last case
  // the place leads on to the field itself.
  const Case cases[] = {
      {"two of the name", R"([{"name": "Hand", "components": [{"type": "Probe"}]}])", "objects[0].children[0]",
       "\"Hand\" is ambiguous: the template has more than one object named \"Hand\" on its way"},
      {"a member other than components", R"([{"name": "Head/Eyes", "position": [0, 1, 0]}])", "objects[0].children[0]",
       "\"position\" cannot be set here: a child named as one of the template's own adds only components and children to it"},
      {"a bad field on the merged component", R"([{"name": "Head/Eyes/Camera", "components": [{"type": "Probe", "fields": {"speed": "fast"}}]}])",
       "objects[0].children[0].components[0].fields.speed", "expected a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld w(content());
    try {
      w.load(json::parse(std::string(R"({"objects": [{"name": "W", "template": "templates/Watcher", "children": )") + c.children + "}]}"));
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.where(), c.where);
      EXPECT_EQ(e.fault(), c.fault);
      EXPECT_FALSE(e.file().empty());
    }
    // A refused document must leave the world empty, with none of the objects it had begun to
    // build.
    EXPECT_TRUE(w->roots().empty());
  }
  // From a file, the message names it and the objects by name.
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "scenes");
  std::filesystem::create_directories(dir.path() / "templates");
  std::filesystem::copy_file(content() / "project.json", dir.path() / "project.json");
  std::filesystem::copy_file(content() / "templates" / "Watcher.json", dir.path() / "templates" / "Watcher.json");
  const std::filesystem::path scene = dir.path() / "scenes" / "Hands.json";
  std::ofstream(scene) << "{\"objects\": [\n  {\"name\": \"W\", \"template\": \"templates/Watcher\", \"children\": [\n"
                          "    {\"name\": \"Hand\"}]}]}\n";
  TestWorld w(dir.path());
  try {
    w->loadSceneNow("Hands");
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_EQ(std::string(e.what()), scene.string() + ":3:5: objects \"W\"/\"Hand\": \"Hand\" is ambiguous: the template has "
                                                      "more than one object named \"Hand\" on its way");
  }
}

TEST(Content, CopiesCarryEveryFieldAndRemapReferencesIntoTheCopy) {
  TestWorld w(content());
  w.load(json::parse(R"({"objects": [{"name": "Outside"}]})"));
  SceneObject* templ = w.content().templateRoot("templates/Guard");
  // Two copies of one template, so the checks can tell a reference into the right copy from one
  // into its sibling or into the template.
  SceneObject* a = instantiate(*templ, Vector3(5, 0, 0), Quaternion::identity());
  SceneObject* b = instantiate(*templ);
  Probe* pa = a->getComponent<Probe>();
  Probe* pb = b->getComponent<Probe>();
  EXPECT_EQ(pa->number, 7);
  EXPECT_EQ(pa->mood, Mood::Angry);
  EXPECT_EQ(pa->points.size(), 2u);
  EXPECT_EQ(pa->partner.get(), a->findChild("Eyes"));
  EXPECT_EQ(pb->partner.get(), b->findChild("Eyes"));
  EXPECT_FALSE(a->findChild("Eyes")->activeSelf());
  EXPECT_EQ(a->position(), Vector3(5, 0, 0));
  invoke(pa->onSeen);
  // The event list's target is remapped like any other reference: running a's list counts on a's
  // "Eyes" and leaves b's at 0.
  EXPECT_EQ(a->findChild("Eyes")->getComponent<Probe>()->counted, 2);
  EXPECT_EQ(b->findChild("Eyes")->getComponent<Probe>()->counted, 0);

  // A reference that points outside the copied tree keeps pointing there.
  pa->partner = find("Outside");
  // Copies the changed copy, not the template. "Outside" is not below a, so there is no
  // counterpart to remap to and the reference is kept as it is.
  SceneObject* c = instantiate(*a);
  EXPECT_EQ(c->getComponent<Probe>()->partner.get(), find("Outside"));
}

TEST(Content, EventListsPassSeveralArgumentsCheckedAtLoadAndKeepTheSingleArgForm) {
  TestWorld w(content());
  w.load(json::parse(R"({"objects": [
    {"name": "A", "children": [{"name": "B"}], "components": [{"type": "Probe", "fields": {"onSeen": [
      {"target": "A", "type": "Probe", "method": "Place", "args": [[1, 2, 3], true, 4, "because", "A/B"]},
      {"target": "A", "type": "Probe", "method": "Count", "arg": 2},
      {"target": "A", "type": "Probe", "method": "Count", "args": [3]}]}}]}
  ]})"));
  Probe* p = find("A")->getComponent<Probe>();
  invoke(p->onSeen);
  EXPECT_EQ(p->placedAt, Vector3(1, 2, 3));
  EXPECT_TRUE(p->placedKeepHeight);
  EXPECT_FLOAT_EQ(p->placedSpeed, 4) << "an integer is a float argument";
  EXPECT_EQ(p->placedWhy, "because");
  EXPECT_EQ(p->placedBy, find("A/B"));
  // Both spellings of a single argument reach Count: 2 through "arg" and 3 through "args" make 5.
  EXPECT_EQ(p->counted, 5);

  // In a copy, the object arguments point into the copy.
  SceneObject* copy = instantiate(*find("A"));
  Probe* pc = copy->getComponent<Probe>();
  invoke(pc->onSeen);
  EXPECT_EQ(pc->placedBy, copy->findChild("B"));
  // 5 and not 10: counted is not a registered field, so the copy began at 0 and its own list added
  // 2 and 3.
  EXPECT_EQ(pc->counted, 5);
}

TEST(Content, AFailedCallByNameLogsTheObjectTheTypeAndTheMethod) {
  TestWorld w(content());
  w.load(json::parse(R"({"objects": [{"name": "A", "components": [{"type": "Probe"}]}]})"));
  SceneObject& a = *find("A");
  // An argument built by hand: kind says which member is read, here the integer i.
  EventArg two;
  two.kind = EventArg::Kind::Int;
  two.i = 2;
  EXPECT_TRUE(invokeMethod(a, "Probe", "Count", two));
  EXPECT_TRUE(w.log.lines().empty());
  EXPECT_FALSE(invokeMethod(a, "Menu", "Open"));
  EXPECT_FALSE(invokeMethod(a, "Probe", "Open"));
  EXPECT_FALSE(invokeMethod(a, "ReticleSprite", "NegativeReticle")) << "an object without one is skipped silently";
  EXPECT_FALSE(invokeMethod(a, "Probe", "Count"));
  // Four calls failed but three lines were logged: the missing ReticleSprite leaves none. The
  // order is that of the calls, and the last line gives the parameter types the method takes.
  EXPECT_EQ(w.log.lines(), (std::vector<std::string>{"Cannot call Menu.Open on A: no such type",
                                                     "Cannot call Probe.Open on A: the type has no such method",
                                                     "Cannot call Probe.Count on A: the method takes (int)"}));
  // Still the 2 from the one good call, so the refused call to Count did not run it with some
  // default value.
  EXPECT_EQ(a.getComponent<Probe>()->counted, 2);
}

TEST(Content, SceneReplacementKeepsTheSurvivingObjectOnly) {
  TestWorld w(content());
  w->loadSceneNow("First");
  // Held across the scene change on purpose: the reference must still lead to the same object
  // afterwards.
  Ref<SceneObject> keeper = find("Keeper");
  ASSERT_TRUE(keeper);
  // Only asks for the change, which happens at the end of the frame; loadSceneNow above changes
  // the scene at once.
  w->loadScene("Second");
  EXPECT_NE(find("Furniture"), nullptr);  // the old scene stays until the end of the frame
  w.frames(1);
  EXPECT_EQ(find("Furniture"), nullptr);
  EXPECT_EQ(w->sceneName(), "Second");
  // Set by the first scene's file, so this is the surviving object and not the second scene's
  // keeper.
  EXPECT_EQ(keeper->getComponent<Probe>()->label, "first");
  // The second scene's own keeper is there too; the game decides which one stays.
  EXPECT_EQ(findAllWithTag("Settings").size(), 2u);
  SceneObject* guard = find("Guard");
  ASSERT_NE(guard, nullptr);
  EXPECT_EQ(guard->position(), Vector3(1, 2, 3));
  EXPECT_EQ(guard->layer, 8);
  EXPECT_EQ(guard->getComponent<Probe>()->partner.get(), guard->findChild("Eyes"));
}

TEST(Content, AsynchronousLoadReportsProgressAndCompletesInALaterFrame) {
  TestWorld w(content());
  w->loadSceneNow("First");
  auto load = w->loadSceneAsync("Second");
  EXPECT_FALSE(load->isDone());
  // The load takes two frames here. After the first there is some progress but the old scene is
  // still current; the second frame makes the switch and marks the load done.
  w.frames(1);
  EXPECT_GT(load->progress(), 0);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(w->sceneName(), "First");
  w.frames(1);
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1);
  EXPECT_EQ(w->sceneName(), "Second");
}

TEST(Content, AMissingSceneDuringPlayEndsTheRunWithItsName) {
  TestWorld w(content());
  w->loadSceneNow("First");
  w->loadScene("Nowhere");
  // The request itself reports nothing. The failure appears when the frame carries it out, and
  // then as a request to quit with an error text and exit code 1, not as an exception. The scene
  // already loaded stays.
  w.frames(1);
  EXPECT_TRUE(w->app().quitRequested);
  EXPECT_NE(w->app().fatalError.find("Nowhere"), std::string::npos);
  EXPECT_EQ(w->app().exitCode, 1);
  EXPECT_EQ(w->sceneName(), "First");
}

TEST(Content, ErrorsNameTheFileThePathAndTheFault) {
  struct Case {
    const char* document;
    const char* where;
    // A std::string, unlike its neighbours, because the missing template case builds its text from
    // the content folder's path.
    std::string fault;
  };
  // Places are paths with indices from 0 and go as deep as the fault can be pinned: an unknown
  // component type stops at components[0], while a wrong second argument leads on to args[1]. The
  // path that leaves the content folder is the one case with an empty place.
  const Case cases[] = {
      {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "objects[0].components[0]",
       "unknown component type \"Nope\""},
      {R"({"objects": [{"components": [{"type": "Probe", "fields": {"speeed": 1}}]}]})",
       "objects[0].components[0].fields.speeed", "Probe has no field \"speeed\""},
      {R"({"objects": [{"components": [{"type": "Probe", "fields": {"number": 1.5}}]}]})",
       "objects[0].components[0].fields.number", "expected an integer"},
      {R"({"objects": [{"components": [{"type": "Probe", "fields": {"mood": "Sad"}}]}]})",
       "objects[0].components[0].fields.mood", "unknown value \"Sad\"; expected one of \"Calm\", \"Angry\""},
      {R"({"objects": [{"components": [{"type": "Probe", "fields": {"points": [[1, 2]]}}]}]})",
       "objects[0].components[0].fields.points[0]", "expected a list of 3 numbers"},
      {R"({"objects": [{"components": [{"type": "Probe", "fields": {"partner": "Ghost/Arm"}}]}]})",
       "objects[0].components[0].fields.partner", "no object \"Ghost/Arm\" in this file"},
      {R"({"objects": [{"name": "B"}, {"components": [{"type": "Probe", "fields": {"other": "B"}}]}]})",
       "objects[1].components[0].fields.other", "object \"B\" has no component of the field's type"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"onSeen": [{"target": "A", "type": "Probe", "method": "Jump"}]}}]}]})",
       "objects[0].components[0].fields.onSeen[0]", "Probe has no method \"Jump\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"onSeen": [{"target": "A", "type": "Probe", "method": "Count"}]}}]}]})",
       "objects[0].components[0].fields.onSeen[0]", "Probe.Count needs an \"arg\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"onSeen": [{"target": "A", "type": "Probe", "method": "Place", "args": [[1, 2, 3], true, 2]}]}}]}]})",
       "objects[0].components[0].fields.onSeen[0].args", "Probe.Place(vector, bool, float, string, object) takes 5 arguments"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"onSeen": [{"target": "A", "type": "Probe", "method": "Place", "args": [[1, 2, 3], 1, 2, "x", "A"]}]}}]}]})",
       "objects[0].components[0].fields.onSeen[0].args[1]", "expected true or false"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"onSeen": [{"target": "A", "type": "Probe", "method": "Place", "args": [[1, 2], true, 2, "x", "A"]}]}}]}]})",
       "objects[0].components[0].fields.onSeen[0].args[0]", "expected a list of 3 numbers"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"onSeen": [{"target": "A", "type": "Probe", "method": "Place", "args": [[1, 2, 3], true, 2, "x", "Nobody"]}]}}]}]})",
       "objects[0].components[0].fields.onSeen[0].args[4]", "no object \"Nobody\" in this file"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"onSeen": [{"target": "A", "type": "Probe", "method": "Place", "arg": true}]}}]}]})",
       "objects[0].components[0].fields.onSeen[0].arg", "Probe.Place(vector, bool, float, string, object) takes a list \"args\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"onSeen": [{"target": "A", "type": "Probe", "method": "Place"}]}}]}]})",
       "objects[0].components[0].fields.onSeen[0]", "Probe.Place(vector, bool, float, string, object) needs \"args\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"onSeen": [{"target": "A", "type": "Probe", "method": "Count", "arg": 1, "args": [1]}]}}]}]})",
       "objects[0].components[0].fields.onSeen[0]", "give either \"arg\" or \"args\", not both"},
      {R"({"objects": [{"name": "A", "children": [{"name": "B"}, {"name": "B"}]}, {"components": [{"type": "Probe", "fields": {"partner": "A/B"}}]}]})",
       "objects[1].components[0].fields.partner", "\"A/B\" is ambiguous: more than one object named \"B\" on its way"},
      {R"({"objects": [{"name": "A"}, {"name": "A", "children": [{"name": "B"}]}, {"components": [{"type": "Probe", "fields": {"partner": "A/B"}}]}]})",
       "objects[2].components[0].fields.partner", "\"A/B\" is ambiguous: more than one object named \"A\" on its way"},
      {R"({"objects": [{"tag": "Boss"}]})", "objects[0].tag", "tag \"Boss\" is not in the project's tag list"},
      {R"({"objects": [{"layer": "Water2"}]})", "objects[0].layer", "expected a layer name of the project or a number 0 to 31"},
      {R"({"objects": [{"colour": 1}]})", "objects[0]", "unknown member \"colour\""},
      {R"({"objects": [{"template": "templates/None"}]})", "objects[0].template",
       "no such template \"templates/None\" (" + (content() / "templates/None.json").string() + ")"},
      {R"({"objects": [{"template": "../outside"}]})", "", "\"../outside.json\" is not a path inside the content folder"},
  };
  for (const Case& c : cases) {
    // A new world for each document, so that the check for an empty world afterwards speaks of
    // this document alone.
    TestWorld w(content());
    try {
      w.load(json::parse(c.document));
      ADD_FAILURE() << "loaded: " << c.document;
    } catch (const ContentError& e) {
      // Place and fault are compared whole, so changing a loader message means changing the table
      // too.
      EXPECT_EQ(e.where(), c.where) << c.document;
      EXPECT_EQ(e.fault(), c.fault) << c.document;
      EXPECT_FALSE(e.file().empty());
    }
    // Nothing of a broken file runs.
    EXPECT_TRUE(w->roots().empty()) << c.document;
  }
}

TEST(Content, BrokenJsonNamesTheLineAndColumn) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "scenes");
  std::filesystem::copy_file(content() / "project.json", dir.path() / "project.json");
  // The comma after "A" is the mistake, but the parser notices it at the closing brace that
  // follows: four spaces and 13 characters come before it, hence column 18.
  std::ofstream(dir.path() / "scenes" / "Bad.json") << "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}\n";
  TestWorld w(dir.path());
  try {
    w->loadSceneNow("Bad");
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_NE(e.file().find("Bad.json"), std::string::npos);
    EXPECT_EQ(e.where(), "line 3, column 18");
  }
}

// A scene file past the content cap (sparse, so the test writes nothing) and a FIFO in a scene's
// place: each a content error naming the file, never gigabytes read or a wait for a writer.
TEST(Content, SceneFilesAreReadWithinTheCapAndOnlyWhenRegular) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "scenes");
  std::filesystem::copy_file(content() / "project.json", dir.path() / "project.json");
  const std::filesystem::path big = dir.path() / "scenes" / "Big.json", pipe = dir.path() / "scenes" / "Pipe.json";
  std::ofstream(big) << "{}";
  // One byte over the cap, the smallest size that must be refused. Growing the file this way
  // leaves a hole instead of written data.
  std::filesystem::resize_file(big, caps::kContentJsonBytes + 1);
  // Opening a FIFO for reading normally blocks until someone opens it for writing, so the loader
  // has to check the kind of file first or this test would hang.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  TestWorld w(dir.path());
  const std::pair<std::string, std::string> cases[] = {{"Big", "more than the " + std::to_string(caps::kContentJsonBytes)},
                                                       {"Pipe", "is not a regular file"}};
  for (const auto& [scene, fault] : cases) {
    try {
      w->loadSceneNow(scene);
      ADD_FAILURE() << scene << " loaded";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), (dir.path() / "scenes" / (scene + ".json")).string());
      EXPECT_NE(e.fault().find(fault), std::string::npos) << e.what();
    }
  }
}

TEST(Content, AnAllowedAddressThatIsNotHttpsIsAContentError) {
  TempDir dir;
  // The first address is acceptable and the second is not, so the message must pick out the right
  // entry of the list.
  std::ofstream(dir.path() / "project.json") << R"({"allowedUrls": ["https://example.org/gloam", "http://example.org/plain"]})";
  try {
    // Inside the try block because project.json is read while the world is being opened.
    TestWorld w(dir.path());
    FAIL() << "accepted";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), (dir.path() / "project.json").string());
    EXPECT_NE(e.where().find("allowedUrls"), std::string::npos) << e.what();
    EXPECT_NE(e.fault().find("\"http://example.org/plain\" is not an https:// address"), std::string::npos) << e.what();
  }
}

TEST(Content, SiblingsMayShareANameWhenNoPathGoesThroughThem) {
  TestWorld w(content());
  w.load(json::parse(R"({"objects": [
    {"name": "Shelf", "children": [{"name": "Book"}, {"name": "Book"}, {"name": "Lamp"}]},
    {"name": "Reader", "components": [{"type": "Probe", "fields": {"partner": "Shelf/Lamp"}}]}
  ]})"));
  // Two children called "Book" do no harm here: ambiguity is judged only for the names a path
  // passes through, and this one passes through "Shelf" and "Lamp".
  EXPECT_EQ(find("Reader")->getComponent<Probe>()->partner.get(), find("Shelf/Lamp"));
}

// Every JSON fault of any file the game reads is a content error with its line and column:
// syntax, numbers beyond a double, nesting too deep for the readers' stacks.
TEST(Content, JsonFaultsOfEveryFileKindNameTheFileLineAndColumn) {
  struct Case {
    const char* name;
    // An empty project text means the fixture's project.json is copied instead. The scene and
    // template files are written even when empty; an empty one is not reached in its case.
    std::string scene, templ, project;
    const char* where;  // start of ContentError::where()
    const char* fault;  // part of ContentError::fault()
  };
  // 20,000 objects, each opening a brace and a bracket, and none of them closed. The reader must
  // give up at its depth limit, long before it could notice the missing ends.
  std::string deep = R"({"objects": [)";
  for (int i = 0; i < 20000; ++i) deep += R"({"name": "N", "children": [)";
  // Well-formed and within the other limit: 300 objects nest about 600 JSON levels, below 1024, so
  // the parser accepts them and the separate limit of 256 nested objects has to catch them.
  std::string deepObjects = R"({"objects": [)";
  for (int i = 0; i < 300; ++i) deepObjects += R"({"name": "N", "children": [)";
  deepObjects += "{}";
  for (int i = 0; i < 300; ++i) deepObjects += "]}";
  deepObjects += "]}";
  // 1e400 is well-formed JSON but lies beyond the largest double, about 1.8e308.
  const std::string overflow = "{\"objects\": [\n  {\"name\": \"A\", \"position\": [1e400, 0, 0]}\n]}";
  const std::string usesTemplate = R"({"objects": [{"template": "templates/Bad"}]})";
  const Case cases[] = {
      {"scene number", overflow, "", "", "line 2, column ", "number overflow parsing '1e400'"},
      {"template number", usesTemplate, "{\n\"name\": -1e999}", "", "line 2, column ", "number overflow"},
      {"project number", "", "", "{\"physics\": {\"fixedStep\": 1e400}}", "line 1, column ", "number overflow"},
      {"scene syntax", "{\"objects\": [\n  {\"name\": \"A\",}\n]}", "", "", "line 2, column 16", "invalid JSON"},
      {"scene 20,000 deep", deep, "", "", "line 1, column ", "nested deeper than 1024 levels"},
      {"objects 300 deep", deepObjects, "", "", "objects[0]", "objects nested deeper than 256 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "scenes");
    std::filesystem::create_directories(dir.path() / "templates");
    if (c.project.empty())
      std::filesystem::copy_file(content() / "project.json", dir.path() / "project.json");
    else
      std::ofstream(dir.path() / "project.json") << c.project;
    std::ofstream(dir.path() / "scenes" / "Bad.json") << c.scene;
    std::ofstream(dir.path() / "templates" / "Bad.json") << c.templ;
    try {
      // Inside the try block, since a fault in project.json is thrown here, before any scene is
      // asked for.
      TestWorld w(dir.path());
      w->loadSceneNow("Bad");
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      // rfind with position 0 matches only at the start, so this checks a prefix and leaves the
      // column open where the table does.
      EXPECT_EQ(e.where().rfind(c.where, 0), 0u) << e.what();
      EXPECT_NE(e.fault().find(c.fault), std::string::npos) << e.what();
      // The file blamed must be the one that holds the fault: with a bad template, the template's
      // path and not that of the scene using it.
      EXPECT_NE(e.file().find(c.templ.empty() ? (c.project.empty() ? "Bad.json" : "project.json") : "templates"),
                std::string::npos)
          << e.what();
    }
  }
}

// A fault found after parsing reads like a compiler's message: the file, the line and column of the
// member, the objects by name along the way, the component and the field.
TEST(Content, FieldFaultsGiveTheLineColumnAndTheObjectsByName) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "scenes");
  std::filesystem::create_directories(dir.path() / "templates");
  std::filesystem::copy_file(content() / "project.json", dir.path() / "project.json");
  const std::filesystem::path scene = dir.path() / "scenes" / "Rooms.json";
  std::ofstream(scene) << "{\"objects\": [\n"
                          "  {\"name\": \"Hall\"},\n"
                          "  {\"name\": \"RoomA\", \"children\": [\n"
                          "    {\"name\": \"Door\"},\n"
                          "    {\"name\": \"Lintel\", \"components\": [\n"
                          "      {\"type\": \"Probe\", \"fields\": {\n"
                          "        \"label\": \"ok\",\n"
                          "        \"speed\": \"fast\"}}]}]}\n"
                          "]}\n";
  const std::filesystem::path templ = dir.path() / "templates" / "Shelf.json";
  std::ofstream(templ) << "{\"name\": \"Shelf\", \"children\": [\n"
                          "  {\"name\": \"Board\", \"components\": [{\"type\": \"Probe\", \"fields\": {\"mood\": \"Sad\"}}]}]}\n";
  TestWorld w(dir.path());
  try {
    w->loadSceneNow("Rooms");
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_EQ(std::string(e.what()),
              scene.string() + ":8:9: objects \"RoomA\"/\"Lintel\" component Probe field speed: expected a number");
    EXPECT_EQ(e.line(), 8u);
    // where() keeps the path by index, while what() names the objects; both describe the same
    // member.
    EXPECT_EQ(e.where(), "objects[1].children[1].components[0].fields.speed");
  }
  try {
    // The template is read when it is asked for: the world opened above without a word about its
    // bad mood.
    w.content().templateRoot("templates/Shelf");
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_EQ(std::string(e.what()), templ.string() +
                                         ":2:65: objects \"Shelf\"/\"Board\" component Probe field mood: unknown value "
                                         "\"Sad\"; expected one of \"Calm\", \"Angry\"");
  }
  // A field whose name reads like a list index still gets its file and fault, where it once
  // ended the program with the bare word "stoul".
  std::ofstream(dir.path() / "scenes" / "Brackets.json")
      << "{\"objects\": [\n  {\"name\": \"Box\", \"components\": [{\"type\": \"Probe\", \"fields\": {\"[x]\": 1, \"[99999999999999999999999]\": 2}}]}]}";
  // The same world is used on after two failed loads, so a ContentError must leave it fit to load
  // again.
  try {
    w->loadSceneNow("Brackets");
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_EQ(std::string(e.what()).rfind((dir.path() / "scenes" / "Brackets.json").string() + ":2:", 0), 0u) << e.what();
    // Ends at the opening bracket because the file holds two bad names and either may be reported
    // first.
    EXPECT_NE(std::string(e.what()).find("component Probe fields: Probe has no field \"["), std::string::npos) << e.what();
  }
  // A scene naming a template that is not there: the scene's own place says so.
  std::ofstream(dir.path() / "scenes" / "Missing.json") << "{\"objects\": [\n  {\"name\": \"Box\", \"template\": \"templates/Gone\"}]}";
  try {
    w->loadSceneNow("Missing");
    FAIL();
  } catch (const ContentError& e) {
    // The place is the scene's "template" member at 2:19, and the path in brackets is the file
    // that was looked for.
    EXPECT_EQ(std::string(e.what()), (dir.path() / "scenes" / "Missing.json").string() +
                                         ":2:19: objects \"Box\" template: no such template \"templates/Gone\" (" +
                                         (dir.path() / "templates" / "Gone.json").string() + ")");
  }
}


TEST(Content, TheSchemaDescribesEveryRegisteredType) {
  json schema = contentSchema();
  const json& probe = schema["$defs"]["component.Probe"];
  EXPECT_EQ(probe["properties"]["type"]["const"], "Probe");
  const json& fields = probe["properties"]["fields"]["properties"];
  EXPECT_EQ(fields["number"]["type"], "integer");
  // The allowed values keep the order in which registerEnum was given them.
  EXPECT_EQ(fields["mood"]["enum"], json::array({"Calm", "Angry"}));
  EXPECT_TRUE(fields.contains("onSeen"));
  EXPECT_TRUE(fields.contains("enabled") == false);
}

// Every file of the project's content folder fits the definition of its kind.
TEST(Content, TheSchemaAcceptsEveryContentFileOfTheProject) {
  const json schema = contentSchema();
  for (const char* kind : {"scene", "template", "material", "animation", "animationController", "project"})
    EXPECT_TRUE(schema["$defs"].contains(kind)) << kind;
  const MiniValidator validator(schema);
  const std::filesystem::path root = projectContent();
  // By the top folder, so that files in subfolders ("materials/surfaces/Brick.json") count too.
  auto kindOf = [&root](const std::filesystem::path& file, const json& doc) -> std::string {
    const std::string folder = std::filesystem::relative(file, root).begin()->string();
    if (file.filename() == "project.json") return "project";
    if (folder == "scenes") return "scene";
    if (folder == "templates") return "template";
    if (folder == "materials") return "material";
    // Animations and their controllers share a folder, so the content decides: a document with
    // "states" is a controller.
    if (folder == "animations") return doc.contains("states") ? "animationController" : "animation";
    // An empty kind means that no definition applies, and the loop below passes over the file.
    return {};
  };
  int checked = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".json") continue;
    const json doc = ContentLibrary::readJson(entry.path(), entry.path().string());
    const std::string kind = kindOf(entry.path(), doc);
    if (kind.empty()) continue;
    // A schema that only points at one definition, so a single validator can check every kind.
    const json def = {{"$ref", "#/$defs/" + kind}};
    // The validator answers with a text of what is wrong; an empty text means the document fits.
    EXPECT_EQ(validator.check(def, doc, entry.path().filename().string()), "") << kind;
    ++checked;
  }
  // Keeps the test from passing on nothing, for instance if the content folder moved or kindOf
  // stopped recognising its folders.
  EXPECT_GT(checked, 20);
  // And it refuses what the loaders refuse.
  EXPECT_NE(validator.check({{"$ref", "#/$defs/project"}}, json::parse(R"({"tagz": []})"), "p"), "");
  EXPECT_NE(validator.check({{"$ref", "#/$defs/material"}}, json::parse(R"({"properties": {"_Color": true}})"), "m"), "");
  EXPECT_NE(validator.check({{"$ref", "#/$defs/material"}}, json::parse(R"({"properties": {"_Tiling": "2m"}})"), "m"), "");
  EXPECT_NE(validator.check({{"$ref", "#/$defs/animationController"}}, json::parse(R"({"states": []})"), "c"), "");
}

}  // namespace
}  // namespace gloam::test
