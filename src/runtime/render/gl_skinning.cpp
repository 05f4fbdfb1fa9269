#include "runtime/render/gl_backend_impl.h"

namespace gloam::gl {

// Skinned on the CPU into a buffer of the renderer's own: on the software rasteriser the game is
// measured on, a figure's vertices skinned here and sent each frame cost less than a vertex shader
// that blends joint matrices for every pass (the shadow maps draw each figure again), and a skin
// may have more joints than a shader's uniforms hold. The uv stay in the mesh's buffer.
void GlBackend::ensureSkinned(const SkinnedMeshRenderer& r) {
  const std::shared_ptr<Mesh>& mesh = r.mesh();
  ensureMesh(*mesh);
  if (r.vertexArray.validIn(context_) && r.gpuMesh == mesh) return;
  if (r.vertexArray.validIn(context_)) releaseBuffers(r.vertexArray.name, r.vertexBuffer, 0);
  GLuint vao, vbo;
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->data().positions.size() * 6 * sizeof(float)), nullptr,
               GL_STREAM_DRAW);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(0));
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(12));
  glBindBuffer(GL_ARRAY_BUFFER, mesh->vertexBuffer);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(24));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->indexBuffer);
  glBindVertexArray(0);
  r.vertexArray = {vao, context_};
  r.vertexBuffer = vbo;
  r.gpuMesh = mesh;
  r.skinnedFrame = -1;
}

GLuint GlBackend::vertexArrayOf(const MeshRenderer& r, std::int64_t frame) {
  const SkinnedMeshRenderer* s = r.skinned();
  if (!s || !s->posable()) {
    ensureMesh(*r.mesh());
    return r.mesh()->vertexArray.name;
  }
  ensureSkinned(*s);
  if (s->skinnedFrame != frame) {
    const std::size_t floats = s->mesh()->data().positions.size() * 6;
    if (skinnedVertices_.size() < floats) skinnedVertices_.resize(floats);
    s->skinVertices(skinnedVertices_.data());
    glBindBuffer(GL_ARRAY_BUFFER, s->vertexBuffer);
    // A fresh store each frame, so that the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(floats * sizeof(float)), skinnedVertices_.data(), GL_STREAM_DRAW);
    s->skinnedFrame = frame;
  }
  return s->vertexArray.name;
}

}  // namespace gloam::gl
