// One skinned figure of 4,776 triangles and 40 joints, swaying: what its skinning costs a frame on
// the CPU (the joint matrices and the vertices, as the OpenGL backend makes them once a frame for
// every pass that draws the figure, and the box of its pose that culling and shadows ask for), and
// the frame in a 1280 x 720 window (software OpenGL under Xvfb) with the figure drawn skinned
// (argument 1) or, for comparison, as a plain mesh (argument 0), lit by a sun that casts shadows,
// with the heap allocations and the process's CPU time (every thread's) of a steady frame. Then
// the project's enemy (models/figures/Enemy.gltf) walking by its glTF clip with root motion: the
// animation pass and the skinning of its two renderers. For the two-core software renderer:
//   xvfb-run -a -s "-screen 0 1280x720x24" taskset -c 0,1 build/release/bench/skinning_bench
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>

#include <glm/gtc/matrix_transform.hpp>

#include "runtime/animation/animation_clip.h"
#include "runtime/animation/animation_controller.h"
#include "runtime/animation/animation_system.h"
#include "runtime/animation/animator.h"
#include "runtime/render/camera.h"
#include "runtime/render/light.h"
#include "runtime/render/quality.h"
#include "runtime/render/render_system.h"
#include "runtime/render/skinned_mesh_renderer.h"
#include "support/alloc_counter.h"
#include "support/test_world.h"
#include "support/window_world.h"

namespace {

using namespace gloam;

constexpr int kJoints = 40;
constexpr int kSides = 12;
constexpr int kRings = 5;  // a segment's rings of vertices, one segment a joint
constexpr float kSegment = 0.05f;

// A tube 2 m tall of one segment a joint; the rings of a segment lean from its joint towards the
// next, so that the vertices blend two joints as a limb's do.
MeshData tube() {
  MeshData d;
  for (int j = 0; j < kJoints; ++j)
    for (int r = 0; r < kRings; ++r)
      for (int s = 0; s < kSides; ++s) {
        const float a = static_cast<float>(s) * 2 * kPi / kSides;
        const float t = static_cast<float>(r) / (kRings - 1);
        d.positions.emplace_back(0.12f * std::cos(a), (static_cast<float>(j) + t) * kSegment, 0.12f * std::sin(a));
        d.normals.emplace_back(std::cos(a), 0.0f, std::sin(a));
        d.uvs.emplace_back(static_cast<float>(s) / kSides, t);
        VertexJoints v;
        v.joints[0] = static_cast<std::uint16_t>(j);
        v.joints[1] = static_cast<std::uint16_t>(std::min(j + 1, kJoints - 1));
        v.weights[0] = 1 - 0.5f * t;
        v.weights[1] = 0.5f * t;
        d.skinJoints.push_back(v);
      }
  auto quad = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t e) {
    d.indices.insert(d.indices.end(), {a, b, c, c, b, e});
  };
  for (int j = 0; j < kJoints; ++j)
    for (int r = 0; r < kRings; ++r)
      for (int s = 0; s < kSides; ++s) {
        const auto at = [&](int jj, int rr, int ss) { return static_cast<std::uint32_t>((jj * kRings + rr) * kSides + (ss % kSides)); };
        if (r + 1 < kRings) quad(at(j, r, s), at(j, r + 1, s), at(j, r, s + 1), at(j, r + 1, s + 1));
        else if (j + 1 < kJoints) quad(at(j, r, s), at(j + 1, 0, s), at(j, r, s + 1), at(j + 1, 0, s + 1));
      }
  return d;
}

double processSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Figure {
  MeshRenderer* renderer = nullptr;
  std::vector<SceneObject*> joints;

  // Each joint leans a little, in a wave that runs up the figure.
  void sway(float time) {
    for (std::size_t j = 0; j < joints.size(); ++j)
      joints[j]->setLocalEulerAngles({4 * std::sin(time * 3 + static_cast<float>(j) * 0.4f), 0, 3 * std::cos(time * 2 + static_cast<float>(j) * 0.3f)});
  }
};

Figure buildFigure(World& world, bool skinned, Vector3 at) {
  SceneObject* root = world.createObject("Figure");
  root->setPosition(at);
  Figure f;
  SceneObject* parent = root;
  auto skin = std::make_shared<Skin>();
  for (int j = 0; j < kJoints; ++j) {
    SceneObject* joint = world.createObject("Joint" + std::to_string(j));
    joint->setParent(parent, false);
    joint->setLocalPosition({0, j == 0 ? 0.0f : kSegment, 0});
    skin->inverseBinds.push_back(glm::translate(glm::mat4(1.0f), glm::vec3(0, -static_cast<float>(j) * kSegment, 0)));
    f.joints.push_back(joint);
    parent = joint;
  }
  SceneObject* body = world.createObject("Body");
  body->setParent(root, false);
  auto mesh = std::make_shared<Mesh>(tube());
  if (skinned) {
    auto* s = body->addComponent<SkinnedMeshRenderer>();
    s->skin = skin;
    for (SceneObject* j : f.joints) s->joints.emplace_back(j);
    f.renderer = s;
  } else {
    f.renderer = body->addComponent<MeshRenderer>();
  }
  f.renderer->setMesh(mesh);
  return f;
}

void BM_SkinOneFigureOnTheCpu(benchmark::State& state) {
  test::TestWorld world;
  Figure figure = buildFigure(world.world(), true, {0, 0, 0});
  const auto& skinned = static_cast<const SkinnedMeshRenderer&>(*figure.renderer);
  std::vector<float> vertices(skinned.mesh()->data().positions.size() * 6);
  skinned.skinVertices(vertices.data());  // the first pose sizes what the next ones reuse
  benchmark::DoNotOptimize(skinned.poseBounds());
  float time = 0;
  std::uint64_t allocations = 0, frames = 0;
  for (auto _ : state) {
    figure.sway(time += 1.0f / 60);
    const std::uint64_t before = bench::allocationCount();
    skinned.skinVertices(vertices.data());
    benchmark::DoNotOptimize(skinned.poseBounds());
    allocations += bench::allocationCount() - before;
    ++frames;
  }
  state.counters["triangles"] = skinned.mesh()->triangleCount();
  state.counters["vertices"] = static_cast<double>(skinned.mesh()->data().positions.size());
  state.counters["joints"] = kJoints;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_SkinOneFigureOnTheCpu)->Unit(benchmark::kMicrosecond);

void BM_EnemyFigureWalking(benchmark::State& state) {
  test::TestWorld world;
  world.load({{"objects", {{{"name", "Rig"}, {"children", {{{"template", "models/figures/Enemy.gltf"}}}}}}}});
  SceneObject* rig = world->find("Rig");
  auto controller = std::make_shared<AnimationController>();
  controller->states.push_back({"Walk", world.content().asset<AnimationClip>("models/figures/Enemy.gltf#Walk"), 1, true});
  auto* animator = rig->addComponent<Animator>();
  animator->controller = controller;
  animator->applyRootMotion = true;
  const std::vector<SkinnedMeshRenderer*> renderers = rig->getComponentsInChildren<SkinnedMeshRenderer>();
  std::vector<float> vertices;
  for (const SkinnedMeshRenderer* r : renderers) vertices.resize(std::max(vertices.size(), r->mesh()->data().positions.size() * 6));
  auto* animation = world->system<AnimationSystem>();
  world.frames(3);
  for (const SkinnedMeshRenderer* r : renderers) r->skinVertices(vertices.data());  // sizes what later poses reuse
  std::uint64_t allocations = 0, frames = 0;
  int triangles = 0;
  for (const SkinnedMeshRenderer* r : renderers) triangles += r->mesh()->triangleCount();
  for (auto _ : state) {
    const std::uint64_t before = bench::allocationCount();
    animation->animate(1.0f / 60);
    for (const SkinnedMeshRenderer* r : renderers) r->skinVertices(vertices.data());
    allocations += bench::allocationCount() - before;
    ++frames;
  }
  state.counters["triangles"] = triangles;
  state.counters["joints"] = renderers.front()->skin->jointCount();
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_EnemyFigureWalking)->Unit(benchmark::kMicrosecond);

void BM_FrameWithOneFigure(benchmark::State& state) {
  test::TempDir data;
  std::unique_ptr<World> world = bench::windowWorld(state, data);
  if (!world) return;
  Quality::setLevel(1, true);
  auto* camera = world->createObject("Camera")->addComponent<Camera>();
  camera->object()->setTag("MainCamera");
  camera->object()->setPosition({0, 1, -2.5f});
  auto* floor = world->createObject("Floor")->addComponent<MeshRenderer>();
  floor->primitive = PrimitiveMesh::Plane;
  auto* sun = world->createObject("Sun")->addComponent<Light>();
  sun->type = LightType::Directional;
  sun->shadows = LightShadows::Hard;
  sun->object()->setEulerAngles({50, 30, 0});
  Figure figure = buildFigure(*world, state.range(0) != 0, {0, 0, 0});
  RenderSystem& renderer = *world->system<RenderSystem>();
  float time = 0;
  for (int i = 0; i < 5; ++i) {
    figure.sway(time += 1.0f / 60);
    world->frame(1.0f / 60);  // the first frames upload the meshes
  }
  std::uint64_t allocations = 0, frames = 0;
  const double cpuBefore = processSeconds();
  for (auto _ : state) {
    figure.sway(time += 1.0f / 60);
    const std::uint64_t before = bench::allocationCount();
    world->frame(1.0f / 60);
    allocations += bench::allocationCount() - before;
    ++frames;
  }
  // The rasteriser's threads too: steadier than the wall clock on a machine that others share.
  state.counters["process_cpu_ms"] = (processSeconds() - cpuBefore) * 1000 / static_cast<double>(frames);
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["shadow_draws"] = renderer.stats().shadowDrawCalls;
  state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameWithOneFigure)->ArgName("skinned")->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

}  // namespace
