#include "runtime/content/library.h"

#include <fstream>
#include <iterator>
#include <unordered_set>

#include "runtime/content/assets.h"
#include "runtime/content/gltf_objects.h"
#include "runtime/content/registry.h"
#include "runtime/core/content_error.h"
#include "runtime/core/json_path.h"
#include "runtime/core/json_text.h"
#include "runtime/core/size_caps.h"

namespace gloam {
namespace {

using nlohmann::json;

// An object by its name as an author finds it in the file; a template copy by its template.
std::string objectLabel(const json& o) {
  if (o.contains("name") && o["name"].is_string()) return "\"" + o["name"].get<std::string>() + "\"";
  if (o.contains("template") && o["template"].is_string()) return "(" + o["template"].get<std::string>() + ")";
  return "\"\"";
}

// The words for the steps of a JSON path from `at` on: the objects on the way ("Room"/"Lamp")
// and what follows them (component Light field range).
void describeSteps(const json* at, const std::vector<JsonStep>& steps, std::string& objects, std::string& rest) {
  auto child = [&](std::size_t i) -> const json* {
    const JsonStep& s = steps[i];
    if (s.isIndex) return at->is_array() && s.index < at->size() ? &(*at)[s.index] : nullptr;
    return at->is_object() && at->contains(s.key) ? &(*at)[s.key] : nullptr;
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const JsonStep& s = steps[i];
    const bool list = !s.isIndex && i + 1 < steps.size() && steps[i + 1].isIndex;
    const json* next = child(i);
    if (!next) break;
    if (list && (s.key == "objects" || s.key == "children" || s.key == "components")) {
      at = next;
      if (!(next = child(++i))) break;
      if (s.key == "components") {
        rest += " component " + (next->contains("type") && (*next)["type"].is_string() ? (*next)["type"].get<std::string>() : "?");
      } else {
        objects += (objects.empty() ? "" : "/") + objectLabel(*next);
      }
    } else if (!s.isIndex && s.key == "fields" && i + 1 < steps.size() && !steps[i + 1].isIndex) {
      at = next;
      if (!(next = child(++i))) break;
      rest += " field " + steps[i].key;
    } else {
      rest += s.isIndex ? "[" + std::to_string(s.index) + "]" : " " + s.key;
    }
    at = next;
  }
}

// The place a JSON path leads to, in an author's words: objects "Room"/"Lamp" component Light
// field range.
std::string describePlace(const json& document, const std::vector<JsonStep>& steps, bool rootIsObject) {
  std::string objects, rest;
  if (rootIsObject && document.is_object()) objects = objectLabel(document);
  describeSteps(&document, steps, objects, rest);
  if (objects.empty()) return rest.empty() ? std::string() : rest.substr(1);
  return "objects " + objects + rest;
}

// The object of a glTF file that a place names ("node Room/Lamp.components[0]"), and the length
// of the node path within the place. Node names may hold dots and slashes, so the objects that
// the nodes became say where each name ends: the longest name that fits.
const json* placedNode(const json& objects, const std::string& where, std::size_t& end) {
  const json* list = &objects;
  const json* object = nullptr;
  end = std::string_view("node ").size();
  while (list && list->is_array()) {
    const json* match = nullptr;
    std::size_t matchEnd = end;
    for (const json& o : *list) {
      if (!o.contains("name") || !o["name"].is_string()) continue;
      const std::string& name = o["name"].get_ref<const std::string&>();
      const std::size_t e = end + name.size();
      const bool fits = where.compare(end, name.size(), name) == 0 && (e == where.size() || where[e] == '/' || where[e] == '.');
      if (fits && (!match || e > matchEnd)) {
        match = &o;
        matchEnd = e;
      }
    }
    if (!match) return nullptr;
    object = match;
    end = matchEnd;
    if (end == where.size() || where[end] != '/') return object;
    ++end;
    list = object->contains("children") ? &(*object)["children"] : nullptr;
  }
  return nullptr;
}

// A place in a glTF file in an author's words: node Room/Lamp component Light field intensity.
std::string describeNodePlace(const json& objects, const std::string& where) {
  std::size_t end = 0;
  const json* object = where.starts_with("node ") ? placedNode(objects, where, end) : nullptr;
  if (!object) return where;
  std::string inner, rest;
  describeSteps(object, parseJsonPath(std::string_view(where).substr(end)), inner, rest);
  return where.substr(0, end) + rest;
}

// Resolves references while one file loads and keeps the JSON path for messages.
class FileContext : public ReadContext {
 public:
  FileContext(ContentLibrary& library, std::string file) : library_(library), file_(std::move(file)) {}

  std::vector<SceneObject*> roots;
  // The file holds one object (a template) rather than {"objects": [...]}.
  bool rootIsObject = false;
  // The objects that a glTF file's nodes became: their places are told from these, as the
  // file's text holds no such objects.
  const json* nodeObjects = nullptr;

  // Step by step, each name naming one object: a path through two siblings of the same name
  // would pick one of them without a word.
  SceneObject* object(const std::string& path) override {
    std::size_t slash = path.find('/');
    SceneObject* o = onlyNamed(roots, path.substr(0, slash), path);
    while (o && slash != std::string::npos) {
      const std::size_t begin = slash + 1;
      slash = path.find('/', begin);
      o = onlyNamed(o->children(), path.substr(begin, slash - begin), path);
    }
    if (!o) fail("no object \"" + path + "\" in this file");
    return o;
  }
  // A missing file is the fault of the place that names it: said there, with the path looked for.
  SceneObject* templateRoot(const std::string& contentPath) override {
    try {
      return library_.templateRoot(contentPath);
    } catch (const ContentError& e) {
      if (e.where().empty() && e.fault() == "no such template") fail("no such template \"" + contentPath + "\" (" + e.file() + ")");
      throw;
    }
  }
  std::shared_ptr<void> asset(std::type_index type, const std::string& contentPath) override {
    try {
      return library_.asset(type, contentPath);
    } catch (const LoadCapError& e) {
      fail(e.fault());
    } catch (const ContentError& e) {
      if (e.where().empty() && e.fault() == "no such asset") fail("no such asset \"" + contentPath + "\" (" + e.file() + ")");
      throw;
    }
  }
  // The file is read again only for the message: its line and column, and the objects' names.
  ContentError error(const std::string& fault) override {
    const std::string path = where();
    if (nodeObjects) return ContentError(file_, path, fault, 0, 0, describeNodePlace(*nodeObjects, path));
    std::ifstream in(file_, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    json document;
    JsonFault unreadable;
    if (!in || !parseJsonText(text, document, unreadable)) return ContentError(file_, path, fault);
    std::vector<JsonStep> steps = parseJsonPath(path);
    // A template is read as the one element of a list of roots.
    if (rootIsObject && !steps.empty() && steps.front().isIndex) steps.erase(steps.begin());
    const TextPlace place = locateJsonPath(text, steps);
    return ContentError(file_, path, fault, place.line, place.column, describePlace(document, steps, rootIsObject));
  }
  void push(const std::string& step) override { path_.push_back(step); }
  void pop() override { path_.pop_back(); }

  // Finds the one object of that name, or null. It takes the raw pointers of the roots as well as
  // the owning pointers of a child list, since &*o yields a plain pointer from either.
  template <class Objects>
  SceneObject* onlyNamed(const Objects& objects, const std::string& name, const std::string& path) {
    SceneObject* match = nullptr;
    for (const auto& o : objects) {
      if (o->name != name) continue;
      if (match) fail("\"" + path + "\" is ambiguous: more than one object named \"" + name + "\" on its way");
      match = &*o;
    }
    return match;
  }

  std::string where() const {
    std::string w;
    for (const std::string& s : path_) w += s;
    return w;
  }
  // Scoped descent for the loader's own walk.
  struct Step {
    FileContext& ctx;
    // The destructor removes the step even when an exception unwinds, which keeps pushes and pops
    // paired. A check has to fail while its Step is in scope, or the message would name the
    // parent's place.
    Step(FileContext& c, const std::string& s) : ctx(c) { ctx.push(s); }
    Step(FileContext& c, std::size_t index) : ctx(c) { ctx.pushIndex(index); }
    ~Step() { ctx.pop(); }
  };

 private:
  ContentLibrary& library_;
  std::string file_;
  std::vector<std::string> path_;
};

// Field values put aside by the first pass for the second. The fields pointer leads into the
// parsed document, which must therefore stay alive until readFields is done.
struct PendingFields {
  Component* component;
  const TypeInfo* type;
  const json* fields;
  std::string where;
};

// Where an object sits in error messages: its index in a JSON file, its node path in a glTF file.
using ObjectStep = std::string (*)(const json& object, std::size_t index, bool root);

// A root's index follows the path of the list itself; a child's index needs the "children" key in
// front.
std::string indexStep(const json&, std::size_t index, bool root) {
  return root ? ReadContext::indexStep(index) : ".children" + ReadContext::indexStep(index);
}

// build refuses other members, so a new one has to be listed here as well as read in readHeader.
const char* kObjectKeys[] = {"name", "tag", "layer", "static", "active", "position", "rotation",
                             "scale", "components", "children", "template"};

struct TreeSize {
  std::size_t objects = 0, components = 0;
};

void measure(const SceneObject& o, TreeSize& size) {
  ++size.objects;
  size.components += o.components().size();
  for (const auto& child : o.children()) measure(*child, size);
}

class TreeBuilder {
 public:
  TreeBuilder(World& world, FileContext& ctx, ObjectStep step, LoadBudget& budget)
      : world_(world), ctx_(ctx), step_(step), budget_(budget) {}

  std::unique_ptr<SceneObject> build(const json& j) {
    if (!j.is_object()) ctx_.fail("expected an object");
    // Building, copying and switching trees recurse down them; a cap keeps the stack safe.
    if (depth_ == kMaxObjectDepth) ctx_.fail("objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    ++depth_;
    for (auto it = j.begin(); it != j.end(); ++it)
      if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), it.key()) == std::end(kObjectKeys))
        ctx_.fail("unknown member \"" + it.key() + "\"");

    std::unique_ptr<SceneObject> o;
    if (j.contains("template")) {
      FileContext::Step s(ctx_, ".template");
      if (!j["template"].is_string()) ctx_.fail("expected the content path of a template");
      const std::string path = j["template"].get<std::string>();
      const SceneObject& root = *ctx_.templateRoot(path);
      TreeSize size;
      measure(root, size);
      spend(size.objects, size.components, path);
      o = cloneTree(root);
    } else {
      spend(1, 0);
      o = std::make_unique<SceneObject>();
    }
    readHeader(*o, j);
    if (j.contains("components")) readComponents(*o, j["components"], j.contains("template"));
    readChildren(*o, j, j.contains("template"));
    --depth_;
    return o;
  }

  // Second pass: every object of the file exists, so references resolve.
  void readFields() {
    // Fields are applied in the order in which the components were read, so a later entry for the
    // same component overwrites an earlier one.
    for (const PendingFields& p : pending_) {
      FileContext::Step s(ctx_, p.where);
      for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
        FileContext::Step f(ctx_, "." + it.key());
        const FieldInfo* field = p.type->field(it.key());
        if (!field) ctx_.fail(p.type->name + " has no field \"" + it.key() + "\"");
        field->read(*p.component, it.value(), ctx_);
      }
    }
    // Components are checked only now, because a rule may depend on several fields. Those without
    // any fields in the file are checked too.
    for (const Built& b : built_) {
      if (std::string fault = b.type->fault(*b.component); !fault.empty()) {
        FileContext::Step s(ctx_, b.where);
        ctx_.fail(fault);
      }
    }
  }

 private:
  template <class T>
  void optional(const json& j, const char* key, T& out) {
    // An absent key leaves the target as it was, which is how a template's values survive.
    if (!j.contains(key)) return;
    FileContext::Step s(ctx_, std::string(".") + key);
    FieldTraits<T>::read(out, j[key], ctx_);
  }

  void readHeader(SceneObject& o, const json& j) {
    optional(j, "name", o.name);
    if (j.contains("tag")) {
      std::string tag;
      optional(j, "tag", tag);
      if (!world_.settings().hasTag(tag)) {
        FileContext::Step s(ctx_, ".tag");
        ctx_.fail("tag \"" + tag + "\" is not in the project's tag list");
      }
      o.setTag(std::move(tag));
    }
    if (j.contains("layer")) {
      FileContext::Step s(ctx_, ".layer");
      const json& l = j["layer"];
      int layer = l.is_string() ? world_.settings().layerByName(l.get<std::string>())
                                : (l.is_number_integer() ? l.get<int>() : -1);
      if (layer < 0 || layer > 31) ctx_.fail("expected a layer name of the project or a number 0 to 31");
      o.layer = layer;
    }
    optional(j, "static", o.isStatic);
    bool active = o.activeSelf();
    optional(j, "active", active);
    o.setActive(active);
    Vector3 p = o.localPosition();
    optional(j, "position", p);
    o.setLocalPosition(p);
    if (j.contains("rotation")) {
      Quaternion r;
      optional(j, "rotation", r);
      o.setLocalRotation(r);
    }
    if (j.contains("scale")) {
      FileContext::Step s(ctx_, ".scale");
      Vector3 scale;
      if (j["scale"].is_number())
        scale = Vector3::one() * detail::readFloat(j["scale"], ctx_);
      else
        FieldTraits<Vector3>::read(scale, j["scale"], ctx_);
      o.setLocalScale(scale);
    }
  }

  // On a copy of a template, a listed child whose name is a path through the template's named
  // children ("Head/Eyes/Camera") is that child: its components and children go onto it. Any other
  // name is a new child under the copy's root.
  void readChildren(SceneObject& o, const json& j, bool overridesTemplate) {
    if (!j.contains("children")) return;
    const json& children = j["children"];
    if (!children.is_array()) {
      FileContext::Step s(ctx_, ".children");
      ctx_.fail("expected a list of objects");
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
      FileContext::Step c(ctx_, step_(children[i], i, false));
      // The lookup runs only below a template copy; elsewhere two children may share a name and
      // both are built.
      if (SceneObject* same = overridesTemplate ? templateChild(o, children[i]) : nullptr) {
        merge(*same, children[i]);
        continue;
      }
      std::unique_ptr<SceneObject> child = build(children[i]);
      // Recording the child here keeps templateChild from matching it when a later entry of the
      // list has the same name; that entry becomes a sibling.
      listed_.insert(child.get());
      o.adoptChild(std::move(child));
    }
  }

  // Null when the name leads nowhere among the template's own objects (those listed in this file
  // keep their meaning of siblings); two of one name on the way are a fault, as the author could
  // not tell which one the child changes.
  SceneObject* templateChild(SceneObject& root, const json& child) {
    // A child that names a template of its own is a new object, whatever its name. Malformed
    // entries also return null and are then reported by build.
    if (!child.is_object() || !child.contains("name") || !child["name"].is_string() || child.contains("template"))
      return nullptr;
    const std::string path = child["name"].get<std::string>();
    SceneObject* at = &root;
    // For "Head/Eyes" the first round reads characters 0 to 3, the second starts at 5 and ends at
    // the path's length of 9, and begin then becomes 10, which ends the loop. An empty path still
    // gets one round, so the root itself is not returned.
    for (std::size_t begin = 0; at && begin <= path.size();) {
      const std::size_t slash = std::min(path.find('/', begin), path.size());
      const std::string name = path.substr(begin, slash - begin);
      SceneObject* match = nullptr;
      for (const auto& c : at->children()) {
        if (c->name != name || listed_.count(c.get())) continue;
        if (match) ctx_.fail("\"" + path + "\" is ambiguous: the template has more than one object named \"" + name + "\" on its way");
        match = c.get();
      }
      at = match;
      begin = slash + 1;
    }
    return at;
  }

  void merge(SceneObject& into, const json& j) {
    // Members such as position or tag are refused here instead of being ignored, so the template's
    // own header values on this child stay in force.
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "name" && it.key() != "components" && it.key() != "children")
        ctx_.fail("\"" + it.key() + "\" cannot be set here: a child named as one of the template's own adds only components and children to it");
    if (j.contains("components")) readComponents(into, j["components"], true);
    // Passing true again lets a nested entry reach deeper into the template, with paths now
    // starting at this child.
    readChildren(into, j, true);
  }

  // Of that type itself, not of a type derived from it nor of another name of its class.
  static Component* componentOfExactType(const SceneObject& o, const TypeInfo& type) {
    for (const auto& c : o.components())
      if (Registry::instance().typeOf(*c) == &type) return c.get();
    return nullptr;
  }

  // On a copy of a template, a component of a type the template already put on the object sets
  // that component's fields instead of adding a second one.
  void readComponents(SceneObject& o, const json& list, bool overridesTemplate) {
    FileContext::Step s(ctx_, ".components");
    if (!list.is_array()) ctx_.fail("expected a list of components");
    for (std::size_t i = 0; i < list.size(); ++i) {
      FileContext::Step c(ctx_, i);
      const json& cj = list[i];
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
        ctx_.fail("expected a component {\"type\": name, \"fields\": {...}}");
      for (auto it = cj.begin(); it != cj.end(); ++it)
        if (it.key() != "type" && it.key() != "fields" && it.key() != "enabled")
          ctx_.fail("unknown member \"" + it.key() + "\"");
      std::string typeName = cj["type"].get<std::string>();
      const TypeInfo* type = Registry::instance().find(typeName);
      if (!type || !type->add) ctx_.fail("unknown component type \"" + typeName + "\"");
      Component* component = overridesTemplate ? componentOfExactType(o, *type) : nullptr;
      if (!component) {
        spend(0, 1);
        component = type->add(o);
      }
      built_.push_back({component, type, ctx_.where()});
      if (cj.contains("enabled")) {
        bool enabled = true;
        optional(cj, "enabled", enabled);
        component->setEnabled(enabled);
      }
      if (cj.contains("fields")) {
        if (!cj["fields"].is_object()) {
          FileContext::Step f(ctx_, ".fields");
          ctx_.fail("expected an object of field values");
        }
        pending_.push_back({component, type, &cj["fields"], ctx_.where() + ".fields"});
      }
    }
  }

  void spend(std::size_t objects, std::size_t components, const std::string& copying = {}) {
    if (const std::string fault = budget_.add(objects, components, copying); !fault.empty()) ctx_.fail(fault);
  }

  static constexpr int kMaxObjectDepth = 256;
  World& world_;
  FileContext& ctx_;
  ObjectStep step_;
  LoadBudget& budget_;
  int depth_ = 0;
  std::vector<PendingFields> pending_;
  // The objects this file lists, as distinct from those its template copies bring.
  std::unordered_set<const SceneObject*> listed_;
  // Every component of the file, checked once all fields are read.
  struct Built {
    Component* component;
    const TypeInfo* type;
    std::string where;
  };
  std::vector<Built> built_;
};

// The pending list stores absolute JSON paths; steps are relative, so reading restarts from empty.
std::vector<std::unique_ptr<SceneObject>> buildFile(World& world, ContentLibrary& library, const json& objects,
                                                    const std::string& file, const std::string& where,
                                                    ObjectStep step = indexStep) {
  FileContext ctx(library, file);
  ctx.rootIsObject = where.empty();
  if (step != indexStep) ctx.nodeObjects = &objects;
  TreeBuilder builder(world, ctx, step, library.budget());
  std::vector<std::unique_ptr<SceneObject>> roots;
  {
    FileContext::Step s(ctx, where);
    if (!objects.is_array()) ctx.fail("expected a list of objects");
    for (std::size_t i = 0; i < objects.size(); ++i) {
      FileContext::Step o(ctx, step(objects[i], i, true));
      roots.push_back(builder.build(objects[i]));
      ctx.roots.push_back(roots.back().get());
    }
  }
  builder.readFields();
  return roots;
}

// One file of a load, counted in the budget for as long as it is read.
class BudgetedFile {
 public:
  BudgetedFile(LoadBudget& budget, const std::string& file) : budget_(budget) { budget_.enter(file); }
  ~BudgetedFile() { budget_.leave(); }
  BudgetedFile(const BudgetedFile&) = delete;
  BudgetedFile& operator=(const BudgetedFile&) = delete;

 private:
  LoadBudget& budget_;
};

// Where an object of a built scene sits, as messages name objects: objects "Room"/"Lamp", or
// node Room/Lamp in a level made as a glTF file.
std::string objectPlace(const SceneObject& o, bool nodes) {
  std::string path;
  for (const SceneObject* at = &o; at; at = at->parent())
    path = (nodes ? at->name : "\"" + at->name + "\"") + (path.empty() ? "" : "/" + path);
  return (nodes ? "node " : "objects ") + path;
}

// The components of a kind that a facility caps per scene (colliders), counted in the scene as
// built, templates and all.
void checkSceneCaps(const std::vector<std::unique_ptr<SceneObject>>& roots, const std::string& file, bool nodes) {
  std::map<const TypeInfo*, std::size_t> counts;
  for (const auto& root : roots)
    root->visit(true, [&](const SceneObject& o) {
      for (const auto& c : o.components()) {
        const Component& component = *c;  // named first: typeid of a dereference evaluates it
        const TypeInfo* type = Registry::instance().find(typeid(component));
        const TypeInfo* capped = type ? type->capped() : nullptr;
        if (capped && ++counts[capped] > capped->sceneCap)
          throw ContentError(file, objectPlace(o, nodes),
                             "more than the " + std::to_string(capped->sceneCap) + " " + capped->plural + " that one scene may hold");
      }
      return true;
    });
}

std::vector<std::unique_ptr<SceneObject>> buildScene(World& world, ContentLibrary& library, const json& document,
                                                     const std::string& file) {
  if (!document.is_object()) throw ContentError(file, "", "expected {\"objects\": [...]}");
  for (auto it = document.begin(); it != document.end(); ++it)
    if (it.key() != "objects") throw ContentError(file, "", "unknown member \"" + it.key() + "\"");
  if (!document.contains("objects")) throw ContentError(file, "", "expected {\"objects\": [...]}");
  std::vector<std::unique_ptr<SceneObject>> roots = buildFile(world, library, document["objects"], file, "objects");
  checkSceneCaps(roots, file, false);
  return roots;
}

}  // namespace

// Settings are read first, since tags and layers are checked against them while objects load. The
// world keeps a callback that holds this library's address, so the library must outlive any scene
// loading through the world.
ContentLibrary::ContentLibrary(World& world, std::filesystem::path root) : world_(world), root_(std::move(root)) {
  readProjectSettings();
  world_.app().contentPath = root_;
  world_.setSceneSource([this](const std::string& name) { return loadScene(name); });
  world_.setTreeCloner([](const SceneObject& o) { return cloneTree(o); });
}

ContentLibrary::~ContentLibrary() = default;

json ContentLibrary::readJson(const std::filesystem::path& file, const std::string& displayName) {
  const std::vector<unsigned char> bytes = caps::readCapped(file, caps::kContentJsonBytes, "content", displayName);
  return parseJsonText(std::string(bytes.begin(), bytes.end()), displayName);
}

std::filesystem::path ContentLibrary::resolve(const std::string& contentPath, const std::string& referringFile) const {
  std::filesystem::path p(contentPath);
  bool escapes = p.is_absolute() || contentPath.empty();
  // Path elements are compared whole: "a..b" is accepted, while "props/../Oak" is refused even
  // though it would lead back inside the folder.
  for (const auto& part : p)
    if (part == "..") escapes = true;
  if (escapes) throw ContentError(referringFile, "", "\"" + contentPath + "\" is not a path inside the content folder");
  return root_ / p;
}

void ContentLibrary::readProjectSettings() {
  const std::string file = "project.json";
  json j = readJson(root_ / file, (root_ / file).string());
  ProjectSettings& s = world_.settings();
  FileContext ctx(*this, (root_ / file).string());
  // A key that is absent leaves its settings as they were; one that is present is read with its
  // name on the error path.
  auto step = [&](const char* key, auto&& read) {
    if (!j.contains(key)) return;
    FileContext::Step st(ctx, std::string(".") + key);
    read(j[key]);
  };
  // Unknown members are refused before any setting is applied.
  for (auto it = j.begin(); it != j.end(); ++it) {
    static const char* keys[] = {"tags", "layers", "ignoreCollisions", "physics", "navigation", "firstScene", "allowedUrls"};
    if (std::find_if(std::begin(keys), std::end(keys), [&](const char* k) { return it.key() == k; }) == std::end(keys))
      ctx.fail("unknown member \"" + it.key() + "\"");
  }
  step("tags", [&](const json& v) {
    std::vector<std::string> tags;
    FieldTraits<std::vector<std::string>>::read(tags, v, ctx);
    // The file adds to the tags already in the settings, and a tag listed twice is stored once.
    for (const std::string& t : tags)
      if (!s.hasTag(t)) s.tags.push_back(t);
  });
  step("layers", [&](const json& v) {
    if (!v.is_object()) ctx.fail("expected {\"number\": \"name\"}");
    for (auto it = v.begin(); it != v.end(); ++it) {
      FileContext::Step st(ctx, "." + it.key());
      int n = -1;
      // A key that is not a number leaves n at -1. Comparing the number's text with the key also
      // refuses "3x" and "07", which stoi would read as 3 and 7.
      try {
        n = std::stoi(it.key());
      } catch (const std::exception&) {
      }
      if (n < 0 || n > 31 || std::to_string(n) != it.key()) ctx.fail("layer numbers run from 0 to 31");
      FieldTraits<std::string>::read(s.layers[static_cast<std::size_t>(n)], it.value(), ctx);
    }
  });
  // This has to run after the layers are read, because the pairs are looked up by layer name.
  step("ignoreCollisions", [&](const json& v) {
    std::vector<std::vector<std::string>> pairs;
    FieldTraits<decltype(pairs)>::read(pairs, v, ctx);
    for (const auto& pair : pairs) {
      if (pair.size() != 2) ctx.fail("expected pairs of layer names");
      int a = s.layerByName(pair[0]), b = s.layerByName(pair[1]);
      if (a < 0 || b < 0) ctx.fail("unknown layer in [\"" + pair[0] + "\", \"" + pair[1] + "\"]");
      // Each pair is cleared in both rows to keep the matrix symmetric: for layers 3 and 5, row 3
      // loses bit 5 and row 5 loses bit 3.
      s.collisionMatrix[static_cast<std::size_t>(a)] &= ~(1u << b);
      s.collisionMatrix[static_cast<std::size_t>(b)] &= ~(1u << a);
    }
  });
  step("physics", [&](const json& v) {
    if (!v.is_object()) ctx.fail("expected an object");
    for (auto it = v.begin(); it != v.end(); ++it) {
      FileContext::Step st(ctx, "." + it.key());
      if (it.key() == "queriesHitTriggers")
        FieldTraits<bool>::read(s.queriesHitTriggers, it.value(), ctx);
      else if (it.key() == "gravity")
        FieldTraits<Vector3>::read(s.gravity, it.value(), ctx);
      else if (it.key() == "fixedStep")
        FieldTraits<float>::read(s.fixedStep, it.value(), ctx);
      else
        ctx.fail("unknown physics setting");
    }
  });
  step("navigation", [&](const json& v) {
    if (!v.is_object()) ctx.fail("expected an object");
    NavigationSettings& n = s.navigation;
    // The table ties each member name to the setting it fills; a new navigation setting that is a
    // number needs just another entry.
    const std::pair<const char*, float*> values[] = {{"agentRadius", &n.agentRadius}, {"agentHeight", &n.agentHeight},
                                                     {"agentClimb", &n.agentClimb},   {"agentSlope", &n.agentSlope},
                                                     {"cellSize", &n.cellSize},       {"cellHeight", &n.cellHeight},
                                                     {"tileSize", &n.tileSize}};
    for (auto it = v.begin(); it != v.end(); ++it) {
      FileContext::Step st(ctx, "." + it.key());
      auto match = std::find_if(std::begin(values), std::end(values), [&](auto& e) { return it.key() == e.first; });
      if (match == std::end(values)) ctx.fail("unknown navigation setting");
      FieldTraits<float>::read(*match->second, it.value(), ctx);
    }
  });
  step("firstScene", [&](const json& v) { FieldTraits<std::string>::read(s.firstScene, v, ctx); });
  step("allowedUrls", [&](const json& v) {
    FieldTraits<std::vector<std::string>>::read(s.allowedUrls, v, ctx);
    // The game opens nothing else; a plain http address in the list is a mistake to show now.
    for (const std::string& url : s.allowedUrls)
      if (!url.starts_with("https://")) ctx.fail("\"" + url + "\" is not an https:// address");
  });
  // The clock holds its own copy of the step, so it is set after the file is read, whether or not
  // the file gives a value.
  world_.clock().fixedStep = s.fixedStep;
}

// A scene is scenes/NAME.json, or else a level made as a glTF file, scenes/NAME.gltf or .glb.
std::filesystem::path ContentLibrary::sceneFile(const std::filesystem::path& root, const std::string& name) {
  const bool plainName = !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
  if (!plainName) return {};
  for (const char* extension : {".json", ".gltf", ".glb"}) {
    std::filesystem::path file = root / "scenes" / (name + extension);
    std::error_code error;
    if (std::filesystem::exists(file, error)) return file;
  }
  return {};
}

std::vector<std::unique_ptr<SceneObject>> ContentLibrary::loadScene(const std::string& name) {
  const std::filesystem::path file = sceneFile(root_, name);
  if (file.empty())
    throw ContentError((root_ / "scenes" / (name + ".json")).string(), "",
                       "no scene named \"" + name + "\" in " + (root_ / "scenes").string());
  const std::string contentPath = "scenes/" + file.filename().string();
  BudgetedFile counted(budget_, contentPath);
  if (file.extension() != ".json") {
    std::vector<std::unique_ptr<SceneObject>> roots = loadGltf(contentPath);
    checkSceneCaps(roots, file.string(), true);
    return roots;
  }
  const std::string display = file.string();
  return buildScene(world_, *this, readJson(file, display), display);
}

std::vector<std::unique_ptr<SceneObject>> ContentLibrary::loadGltf(const std::string& contentPath) {
  const std::string display = resolve(contentPath, contentPath).string();
  // The generated objects are a temporary that lives until buildFile returns, long enough for the
  // pending fields that point into it. The empty place and gltfNodeStep make messages start at the
  // node, as in "node Room/Door".
  return buildFile(world_, *this, gltfObjects(*this, contentPath, display), display, "", gltfNodeStep);
}

std::vector<std::unique_ptr<SceneObject>> ContentLibrary::loadObjects(const json& document, const std::string& file) {
  BudgetedFile counted(budget_, file);
  return buildScene(world_, *this, document, file);
}

namespace {
bool isGltfPath(const std::string& contentPath) {
  // The comparison is case-sensitive; a path with another extension counts as a JSON template.
  const std::string extension = std::filesystem::path(contentPath).extension().string();
  return extension == ".gltf" || extension == ".glb";
}

// A glTF prop of several root nodes becomes one template under an object named as the file.
std::unique_ptr<SceneObject> gatherRoots(std::vector<std::unique_ptr<SceneObject>> roots, const std::string& name) {
  // A scene without root nodes ends up here too and gives an empty object.
  auto root = std::make_unique<SceneObject>(name);
  for (auto& r : roots) root->adoptChild(std::move(r));
  return root;
}
}  // namespace

SceneObject* ContentLibrary::templateRoot(const std::string& contentPath) {
  auto it = templates_.find(contentPath);
  if (it != templates_.end()) {
    if (!it->second) throw ContentError(contentPath, "", "a template that contains itself");
    return it->second.get();
  }
  const bool gltf = isGltfPath(contentPath);
  std::filesystem::path file = resolve(gltf ? contentPath : contentPath + ".json", contentPath);
  std::string display = file.string();
  if (!std::filesystem::exists(file)) throw ContentError(display, "", "no such template");
  templates_[contentPath] = nullptr;  // marks the load in progress against cycles
  try {
    BudgetedFile counted(budget_, contentPath);
    std::vector<std::unique_ptr<SceneObject>> roots =
        gltf ? loadGltf(contentPath) : buildFile(world_, *this, json::array({readJson(file, display)}), display, "");
    templates_[contentPath] = roots.size() == 1 ? std::move(roots.front()) : gatherRoots(std::move(roots), file.stem().string());
  } catch (...) {
    templates_.erase(contentPath);
    throw;
  }
  return templates_[contentPath].get();
}

std::shared_ptr<void> ContentLibrary::asset(std::type_index type, const std::string& contentPath) {
  // The type is part of the key, so one path can be held both as a parsed model and as a mesh. The
  // path includes its "#" part, so parts of one file are separate entries.
  auto key = std::make_pair(type, contentPath);
  auto it = assets_.find(key);
  if (it != assets_.end()) return it->second;
  const AssetLoaders::Loader* loader = AssetLoaders::find(type);
  if (!loader) throw ContentError(contentPath, "", "no loader for this kind of asset");
  // The existence test is made on the file alone, while the loader also receives the whole content
  // path, which tells it the part that is wanted.
  std::filesystem::path file = resolve(contentFilePath(contentPath), contentPath);
  if (!std::filesystem::exists(file)) throw ContentError(file.string(), "", "no such asset");
  std::shared_ptr<void> loaded = (*loader)(file, contentPath);
  // The entry is stored only after the loader succeeds, so a failed load is tried again on the
  // next request. The stored pointer keeps the asset alive after its users let go.
  assets_[key] = loaded;
  return loaded;
}

// --- copies ---------------------------------------------------------------------------------------

namespace {
// Maps objects and components of the original tree to their copies. A pointer not in the map, such
// as one to an object outside the tree, is returned unchanged and so still names the same target.
class TreeCopy : public CopyContext {
 public:
  std::map<const Object*, Object*> map;
  Object* remap(Object* original) const override {
    auto it = map.find(original);
    return it == map.end() ? original : it->second;
  }
};

struct ComponentPair {
  const Component* original;
  Component* copy;
  const TypeInfo* type;
};

std::unique_ptr<SceneObject> copyStructure(const SceneObject& o, TreeCopy& copy, std::vector<ComponentPair>& pairs) {
  auto c = std::make_unique<SceneObject>(o.name);
  c->setTag(o.tag());
  c->layer = o.layer;
  c->isStatic = o.isStatic;
  c->setActive(o.activeSelf());
  c->setLocalPosition(o.localPosition());
  c->setLocalRotation(o.localRotation());
  c->setLocalScale(o.localScale());
  copy.map[&o] = c.get();
  for (const auto& comp : o.components()) {
    const Component& original = *comp;  // named first: typeid of a dereference evaluates it
    const TypeInfo* type = Registry::instance().typeOf(original);
    if (!type || !type->add)
      throw std::logic_error(std::string("cannot copy a component that is not registered: ") + typeid(original).name());
    Component* made = type->add(*c);
    made->setEnabled(comp->enabled());
    copy.map[comp.get()] = made;
    pairs.push_back({comp.get(), made, type});
  }
  for (const auto& child : o.children()) c->adoptChild(copyStructure(*child, copy, pairs));
  return c;
}
}  // namespace

std::unique_ptr<SceneObject> cloneTree(const SceneObject& original) {
  TreeCopy copy;
  std::vector<ComponentPair> pairs;
  std::unique_ptr<SceneObject> root = copyStructure(original, copy, pairs);
  // Fields are copied once the whole tree is mapped, so a reference to an object that comes later
  // in the tree still leads to its copy and not to the original.
  for (const ComponentPair& p : pairs)
    p.type->forEachField([&](const FieldInfo& f) { f.copy(*p.original, *p.copy, copy); });
  return root;
}

}  // namespace gloam
