#pragma once
// A world with a window and real OpenGL (under Xvfb), a 160 x 120 screen and a main camera at
// the origin looking along +z; tests draw small scenes and read the screen image back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "runtime/engine.h"
#include "runtime/render/camera.h"
#include "runtime/render/material.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/render_system.h"
#include "runtime/render/screen.h"
#include "support/test_world.h"

namespace gloam::test {

// A world over the project's content with a window and real OpenGL.
inline std::unique_ptr<World> openGlWorld(const TempDir& data) {
  // The window brings a sound device too; these tests need none.
  setenv("ALSOFT_DRIVERS", "null", 0);
  EngineOptions options;
  options.content = projectContent();
  options.dataDir = data.path();
  options.headless = false;
  return createWorld(options);
}

class GlScene : public ::testing::Test {
 protected:
  void SetUp() override {
    world_ = openGlWorld(data_);
    renderer_ = world_->system<RenderSystem>();
    ASSERT_TRUE(renderer_->drawsPixels());
    Screen::setResolution(160, 120, false);
    camera_ = world_->createObject("Camera")->addComponent<Camera>();
    camera_->object()->setTag("MainCamera");
    camera_->clearColor = Color::black();
  }

  void frame() { world_->frame(1.0f / 60); }
  Color pixel(int x, int y) { return renderer_->screenImage().readPixel(x, y); }
  static float brightness(Color c) { return c.r + c.g + c.b; }

  MeshRenderer* box(Vector3 at, Color color, const char* shader = "Standard") {
    return shape(PrimitiveMesh::Box, at, color, shader);
  }

  MeshRenderer* shape(PrimitiveMesh kind, Vector3 at, Color color, const char* shader = "Standard") {
    auto* r = world_->createObject("Shape")->addComponent<MeshRenderer>();
    r->primitive = kind;
    r->object()->setPosition(at);
    r->setMaterial(std::make_shared<Material>(Shader::find(shader)));
    r->material().setColor(color);
    return r;
  }

  TempDir data_;
  std::unique_ptr<World> world_;
  RenderSystem* renderer_ = nullptr;
  Camera* camera_ = nullptr;
};

}  // namespace gloam::test
