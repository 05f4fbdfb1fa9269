#include "runtime/render/static_batches.h"

#include <algorithm>
#include <map>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "runtime/core/world.h"
#include "runtime/render/light.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/world_bounds.h"

namespace gloam {

glm::mat4 modelMatrix(const SceneObject& o) {
  return glm::translate(glm::mat4(1.0f), o.position().glm()) * glm::mat4_cast(o.rotation().glm()) *
         glm::scale(glm::mat4(1.0f), o.lossyScale().glm());
}

struct StaticBatches::Batch {
  std::vector<MeshRenderer*> members;
  // Detached, at the origin: the merged mesh is in world space.
  std::unique_ptr<SceneObject> holder;
  MeshRenderer* renderer = nullptr;
  bool dirty = false;
};

namespace {

// A batch stays within 32-bit indices and a size that a phone uploads at once.
constexpr std::size_t kBatchVertices = 1u << 20;

bool unchanging(const SceneObject& o) {
  for (const SceneObject* a = &o; a; a = a->parent()) {
    if (!a->isStatic) return false;
    for (const auto& c : a->components())
      if (!c->keepsObjectStill()) return false;
  }
  return true;
}

bool batchable(const MeshRenderer& r) {
  return r.mesh() && !r.skinned() && !r.hasOwnMaterial() && !r.drawnMaterial().blended() && r.emissiveLight.r <= 0 &&
         r.emissiveLight.g <= 0 && r.emissiveLight.b <= 0 && unchanging(*r.object());
}

// The static lights that reach into the box: a batch is drawn with those that reach the nearest
// point of its bounds, so a box reached by no more than an object may have keeps every one of them.
int lightsReaching(const Roster<Light>& lights, const WorldBounds& b) {
  int n = 0;
  for (const Light* l : lights)
    if (l->object()->isStatic && l->reachAt(b.closest(l->object()->position())) > 0) ++n;
  return n;
}

// What a batch shares: the look, the shadow flags and the layer.
using Key = std::tuple<const Material*, bool, bool, int>;

// Members of one look gathered into a box that no more lights reach than the limit. A light that
// reaches the box but not a member adds nothing to it, so the members look as they do alone.
struct Cluster {
  std::vector<MeshRenderer*> members;
  WorldBounds bounds;
  std::size_t vertices = 0;
};

}  // namespace

StaticBatches::StaticBatches(Roster<MeshRenderer>& renderers, const Roster<Light>& lights)
    : renderers_(renderers), lights_(lights) {}

StaticBatches::~StaticBatches() { clear(); }

int StaticBatches::memberCount() const {
  int n = 0;
  for (const auto& b : batches_) n += static_cast<int>(b->members.size());
  return n;
}

void StaticBatches::clear() {
  for (const auto& b : batches_) {
    for (MeshRenderer* m : b->members) {
      m->batched_ = false;
      renderers_.add(m);
    }
    renderers_.remove(b->renderer);
  }
  batches_.clear();
  dirty_ = false;
}

void StaticBatches::build(World&, int lightLimit) {
  clear();
  std::map<Key, std::vector<Cluster>> groups;
  for (MeshRenderer* r : renderers_) {
    if (!batchable(*r)) continue;
    const WorldBounds b = worldBoundsOf(*r);
    if (lightsReaching(lights_, b) > lightLimit) continue;
    const std::size_t count = r->mesh()->data().positions.size();
    std::vector<Cluster>& clusters = groups[{r->sharedMaterial.get(), r->castShadows, r->receiveShadows, r->object()->layer}];
    auto home = std::find_if(clusters.begin(), clusters.end(), [&](const Cluster& c) {
      return c.vertices + count <= kBatchVertices && lightsReaching(lights_, c.bounds.with(b)) <= lightLimit;
    });
    if (home == clusters.end()) home = clusters.insert(clusters.end(), Cluster{{}, b, 0});
    home->members.push_back(r);
    home->bounds = home->bounds.with(b);
    home->vertices += count;
  }
  for (auto& [key, clusters] : groups)
    for (Cluster& c : clusters) {
      if (c.members.size() < 2) continue;
      batches_.push_back(std::make_unique<Batch>());
      batches_.back()->members = std::move(c.members);
      merge(*batches_.back());
    }
}

void StaticBatches::merge(Batch& b) {
  if (b.renderer) renderers_.remove(b.renderer);
  b.holder = std::make_unique<SceneObject>("StaticBatch");
  b.renderer = nullptr;
  b.dirty = false;
  if (b.members.empty()) return;
  const MeshRenderer& first = *b.members.front();
  MeshData merged;
  merged.name = "StaticBatch";
  for (MeshRenderer* m : b.members) {
    const MeshData& d = m->mesh()->data();
    const glm::mat4 model = modelMatrix(*m->object());
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    // A mirroring scale turns the winding; the merged mesh keeps clockwise fronts.
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
    const auto base = static_cast<std::uint32_t>(merged.positions.size());
    for (std::size_t i = 0; i < d.positions.size(); ++i) {
      merged.positions.emplace_back(glm::vec3(model * glm::vec4(d.positions[i].glm(), 1.0f)));
      merged.normals.emplace_back(glm::normalize(normalMatrix * d.normals[i].glm()));
      merged.uvs.push_back(d.uvs[i]);
    }
    for (std::size_t t = 0; t + 2 < d.indices.size(); t += 3) {
      merged.indices.push_back(base + d.indices[t]);
      merged.indices.push_back(base + d.indices[mirrored ? t + 2 : t + 1]);
      merged.indices.push_back(base + d.indices[mirrored ? t + 1 : t + 2]);
    }
    m->batched_ = true;
    renderers_.remove(m);
  }
  b.holder->layer = first.object()->layer;
  b.renderer = b.holder->addComponent<MeshRenderer>();
  b.renderer->setMesh(std::make_shared<Mesh>(std::move(merged)));
  b.renderer->sharedMaterial = first.sharedMaterial;
  b.renderer->castShadows = first.castShadows;
  b.renderer->receiveShadows = first.receiveShadows;
  b.renderer->staticBatch_ = true;
  renderers_.add(b.renderer);
}

void StaticBatches::release(MeshRenderer& member, bool drawnAlone) {
  if (!member.batched_) return;
  for (auto& b : batches_) {
    auto it = std::find(b->members.begin(), b->members.end(), &member);
    if (it == b->members.end()) continue;
    b->members.erase(it);
    b->dirty = true;
    dirty_ = true;
  }
  member.batched_ = false;
  if (drawnAlone) renderers_.add(&member);
}

void StaticBatches::refresh() {
  if (!dirty_) return;
  for (auto& b : batches_)
    if (b->dirty) merge(*b);
  dirty_ = false;
}

}  // namespace gloam
