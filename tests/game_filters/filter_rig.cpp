/*
 * Builds image filters from names alone: the type registry supplies the factory and the filter
 * table the shader path, so tests can run over every filter without naming its class.
 */
#include "game_filters/filter_rig.h"

#include "game/filters/FilterTable.h"
#include "game/filters/PostEffect.h"
#include "runtime/content/registry.h"
#include "runtime/render/camera.h"
#include "support/test_world.h"

namespace gloam::test {

std::vector<std::string> filterTypes() {
  std::vector<std::string> names;
  const TypeInfo* base = Registry::instance().find(std::type_index(typeid(PostEffect)));
  for (const auto& [name, info] : Registry::instance().types()) {
    // A type without a factory can't be put on an object, so it is left out.
    if (!info.add) continue;
    for (const TypeInfo* t = info.base; t; t = t->base)
      if (t == base) {
        names.push_back(name);
        break;
      }
  }
  return names;
}

std::string shaderPathOf(const std::string& filterType) { return std::string(filterRow(filterType)->shader); }

Camera* addCamera(World& world) {
  auto* camera = world.createObject("Camera")->addComponent<Camera>();
  camera->object()->setTag("MainCamera");
  camera->clearColor = Color::black();
  return camera;
}

PostEffect* addFilter(Camera& camera, const std::string& type, std::shared_ptr<Shader> shader) {
  const TypeInfo* info = Registry::instance().find(type);
  // The name must be a registered type with a factory and derive from PostEffect, as the cast
  // takes it at its word.
  auto* filter = static_cast<PostEffect*>(info->add(*camera.object()));
  filter->Shader = std::move(shader);
  return filter;
}

std::shared_ptr<Shader> fixtureShader(const std::string& file) {
  return Shader::load(fixture("game_filters/fixtures/" + file), "shaders/" + file);
}

}  // namespace gloam::test
