#pragma once
// The OpenGL 3.3 core backend (shaders also valid for OpenGL ES 3.0). Needs a current context.
#include <memory>

#include "runtime/render/render_backend.h"

namespace gloam {

std::unique_ptr<RenderBackend> makeGlBackend(RenderSystem& scene);

}  // namespace gloam
