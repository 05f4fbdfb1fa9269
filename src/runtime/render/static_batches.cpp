#include "runtime/render/static_batches.h"

#include <algorithm>
#include <map>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "runtime/core/world.h"
#include "runtime/render/light.h"
#include "runtime/render/mesh_cells.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/world_bounds.h"

namespace gloam {

glm::mat4 modelMatrix(const SceneObject& o) {
  return glm::translate(glm::mat4(1.0f), o.position().glm()) * glm::mat4_cast(o.rotation().glm()) *
         glm::scale(glm::mat4(1.0f), o.lossyScale().glm());
}

struct StaticBatches::Batch {
  std::vector<MeshRenderer*> members;
  // Each member's triangles in this batch, in world space, three corners each.
  std::vector<std::vector<CellVertex>> parts;
  // Detached, at the origin: the merged mesh is in world space.
  std::unique_ptr<SceneObject> holder;
  MeshRenderer* renderer = nullptr;
  bool dirty = false;
};

namespace {

// A batch stays within 32-bit indices and a size that a phone uploads at once.
constexpr std::size_t kBatchVertices = 1u << 20;
// The side of the cells that the level's static geometry is cut into: about a room, so
// that a piece is reached by the few lights around it rather than by every light of the house.
constexpr float kCellSize = 6.0f;
// How far pieces may be joined, along any axis.
constexpr float kJoinedExtent = 4 * kCellSize;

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

// The lights that reach into the box, in the roster's order: a piece is drawn with those that
// reach it most of the lights on at that moment (a light switched on later, or one that moves,
// finds the pieces of its place by then).
std::vector<const Light*> lightsReaching(const Roster<Light>& lights, const WorldBounds& b) {
  std::vector<const Light*> reaching;
  for (const Light* l : lights)
    if (l->reachIntoBox(b.min, b.max) > 0) reaching.push_back(l);
  return reaching;
}

// What a batch shares: the look, the shadow flags and the layer.
using Key = std::tuple<const Material*, bool, bool, int>;

// The part of one look that lies in one cell.
struct Piece {
  std::vector<MeshRenderer*> members;
  std::vector<std::vector<CellVertex>> parts;
  WorldBounds bounds{Vector3::one() * 1e30f, Vector3::one() * -1e30f};
  std::size_t vertices = 0;

  void add(MeshRenderer* member, const CellVertex (&corners)[3]) {
    if (members.empty() || members.back() != member) {
      members.push_back(member);
      parts.emplace_back();
    }
    for (const CellVertex& v : corners) {
      parts.back().push_back(v);
      const Vector3 p(v.position);
      bounds = bounds.with({p, p});
    }
    vertices += 3;
  }
};

// The pieces of one look: members of a cell's size or less whole, larger ones (a floor, a wall
// along the house) cut into the cells.
struct Look {
  std::vector<Piece> small;
  std::map<Cell, Piece> cells;
};

// The member's triangles in world space (clockwise fronts kept under a mirroring scale), whole or
// cut into the cells of its look.
void addMember(MeshRenderer* r, Look& look, std::vector<CellTriangle>& scratch) {
  const WorldBounds bounds = worldBoundsOf(*r);
  const Vector3 size = bounds.max - bounds.min;
  const bool small = std::max({size.x, size.y, size.z}) <= kCellSize;
  const MeshData& d = r->mesh()->data();
  const glm::mat4 model = modelMatrix(*r->object());
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
  auto corner = [&](std::uint32_t i) {
    return CellVertex{glm::vec3(model * glm::vec4(d.positions[i].glm(), 1.0f)), glm::normalize(normalMatrix * d.normals[i].glm()),
                      glm::vec2(d.uvs[i].x, d.uvs[i].y)};
  };
  scratch.clear();
  for (std::size_t t = 0; t + 2 < d.indices.size(); t += 3) {
    const CellVertex triangle[3] = {corner(d.indices[t]), corner(d.indices[mirrored ? t + 2 : t + 1]),
                                    corner(d.indices[mirrored ? t + 1 : t + 2])};
    if (small)
      scratch.push_back({{}, {triangle[0], triangle[1], triangle[2]}});
    else
      cutIntoCells(triangle, kCellSize, scratch);
  }
  Piece* whole = small ? &look.small.emplace_back() : nullptr;
  for (const CellTriangle& t : scratch) (whole ? *whole : look.cells[t.cell]).add(r, t.corners);
}

// A batch being gathered: pieces of one look, and the lights that reach into their bounds.
struct Gathering {
  Piece piece;
  std::vector<const Light*> lights;
};

void join(Piece& into, Piece& piece) {
  for (std::size_t i = 0; i < piece.members.size(); ++i) {
    auto at = std::find(into.members.begin(), into.members.end(), piece.members[i]);
    if (at == into.members.end()) {
      into.members.push_back(piece.members[i]);
      into.parts.push_back(std::move(piece.parts[i]));
    } else {
      std::vector<CellVertex>& part = into.parts[static_cast<std::size_t>(at - into.members.begin())];
      part.insert(part.end(), piece.parts[i].begin(), piece.parts[i].end());
    }
  }
  into.bounds = into.bounds.with(piece.bounds);
  into.vertices += piece.vertices;
}

Cell cellOf(const Piece& p) {
  const Vector3 c = (p.bounds.min + p.bounds.max) * 0.5f;
  return {static_cast<int>(std::floor(c.x / kCellSize)), static_cast<int>(std::floor(c.y / kCellSize)),
          static_cast<int>(std::floor(c.z / kCellSize))};
}

float extent(const WorldBounds& b) {
  const Vector3 size = b.max - b.min;
  return std::max({size.x, size.y, size.z});
}

// Whether the piece may join the batch, by the lights that reach it alone and both together.
// Small members join where no more lights reach them together than the limit, within a few cells:
// they cover few pixels, so a draw call less is worth a light or two more. A cell of a large one
// joins where no more lights reach the joined piece than the larger part alone, so that only the
// smaller part computes more; where more lights reach both parts than the limit, each pixel
// computes the limit anyway, and they join within a few cells, drawn with the lights that reach
// them most. What no light reaches stays apart from what some light does: its pixels compute none.
bool joins(const Gathering& g, const Piece& piece, const std::vector<const Light*>& reaching,
           const std::vector<const Light*>& joined, bool small, int lightLimit) {
  if (g.piece.vertices + piece.vertices > kBatchVertices || extent(g.piece.bounds.with(piece.bounds)) > kJoinedExtent)
    return false;
  const int mine = static_cast<int>(reaching.size()), theirs = static_cast<int>(g.lights.size());
  const int count = static_cast<int>(joined.size());
  if (!small && std::min(mine, theirs) > lightLimit) return true;
  if (reaching.empty() || g.lights.empty()) return joined.empty();
  if (count > lightLimit) return false;
  return small || count <= std::max(mine, theirs);
}

void gather(const Roster<Light>& lights, int lightLimit, Piece& piece, bool small, std::vector<Gathering>& batches) {
  std::vector<const Light*> reaching = lightsReaching(lights, piece.bounds), joined;
  auto home = std::find_if(batches.begin(), batches.end(), [&](const Gathering& g) {
    joined = lightsReaching(lights, g.piece.bounds.with(piece.bounds));
    return joins(g, piece, reaching, joined, small, lightLimit);
  });
  if (home == batches.end()) {
    batches.push_back({std::move(piece), std::move(reaching)});
    return;
  }
  join(home->piece, piece);
  home->lights = joined;
}

}  // namespace

StaticBatches::StaticBatches(Roster<MeshRenderer>& renderers, const Roster<Light>& lights)
    : renderers_(renderers), lights_(lights) {}

StaticBatches::~StaticBatches() { clear(); }

int StaticBatches::memberCount() const {
  std::vector<const MeshRenderer*> members;
  for (const auto& b : batches_)
    for (const MeshRenderer* m : b->members)
      if (std::find(members.begin(), members.end(), m) == members.end()) members.push_back(m);
  return static_cast<int>(members.size());
}

void StaticBatches::clear() {
  for (const auto& b : batches_) {
    for (MeshRenderer* m : b->members)
      if (m->batched_) {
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
  std::map<Key, Look> looks;
  std::vector<CellTriangle> scratch;
  for (MeshRenderer* r : renderers_) {
    if (!batchable(*r)) continue;
    addMember(r, looks[{r->sharedMaterial.get(), r->castShadows, r->receiveShadows, r->object()->layer}], scratch);
  }
  // Small members and cells of large ones gather apart: they join by rules of their own.
  std::vector<Gathering> small, cells;
  for (auto& [key, look] : looks) {
    small.clear();
    cells.clear();
    // Neighbours first, so that a batch gathers the members around it.
    std::sort(look.small.begin(), look.small.end(), [](const Piece& a, const Piece& b) { return cellOf(a) < cellOf(b); });
    for (Piece& piece : look.small) gather(lights_, lightLimit, piece, true, small);
    for (auto& [cell, piece] : look.cells) gather(lights_, lightLimit, piece, false, cells);
    for (std::vector<Gathering>* gathered : {&small, &cells})
      for (Gathering& g : *gathered) {
        batches_.push_back(std::make_unique<Batch>());
        batches_.back()->members = std::move(g.piece.members);
        batches_.back()->parts = std::move(g.piece.parts);
        merge(*batches_.back());
      }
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
  for (std::size_t i = 0; i < b.members.size(); ++i) {
    for (const CellVertex& v : b.parts[i]) {
      merged.indices.push_back(static_cast<std::uint32_t>(merged.positions.size()));
      merged.positions.emplace_back(v.position);
      merged.normals.emplace_back(v.normal);
      merged.uvs.emplace_back(v.uv.x, v.uv.y);
    }
    b.members[i]->batched_ = true;
    renderers_.remove(b.members[i]);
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
    b->parts.erase(b->parts.begin() + (it - b->members.begin()));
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
