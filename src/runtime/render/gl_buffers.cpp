/*
 * Moves textures, meshes and quads from main memory into OpenGL buffers and draws the quads.
 * Textures and meshes are uploaded when first needed in the current context, and the resulting
 * names are kept on the objects themselves, so later uses only bind them. Quads are rebuilt in
 * quadVertices_ for each run and streamed through one shared vertex buffer, with an index buffer
 * that only grows. Callers of these methods therefore share the bound vertex array, buffers and
 * texture unit.
 */
#include "runtime/render/gl_backend_impl.h"

namespace gloam::gl {

// Draws from whichever vertex array is bound, since only the buffer is bound here; the caller sets
// the vertex array and the program first.
void GlBackend::drawStreamed(GLenum mode, RenderStats& stats) {
  if (quadVertices_.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadVertices_.size() * sizeof(QuadVertex)), quadVertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(mode, 0, static_cast<GLsizei>(quadVertices_.size()));
  ++stats.drawCalls;
}

void GlBackend::bindTexture(int unit, const Texture& t) {
  // The unit is chosen first because creating or uploading a texture also binds it, and would
  // otherwise replace the texture of whichever unit was active before.
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  if (t.isRenderTexture()) {
    ensureTarget(const_cast<RenderTexture&>(static_cast<const RenderTexture&>(t)));
  } else if (!t.gpu.validIn(context_)) {
    upload(t);
  }
  glBindTexture(GL_TEXTURE_2D, t.gpu.name);
}

void GlBackend::upload(const Texture& t) {
  GLuint name;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  // Pixels are kept top row first; OpenGL wants the bottom row first.
  std::vector<std::uint8_t> flipped(t.pixels().size());
  std::size_t row = static_cast<std::size_t>(t.width()) * 4;
  // With a height of 4, output row 0 is copied from source row 3 and output row 3 from source row
  // 0.
  for (int y = 0; y < t.height(); ++y)
    std::copy_n(&t.pixels()[static_cast<std::size_t>(t.height() - 1 - y) * row], row, &flipped[static_cast<std::size_t>(y) * row]);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  t.gpu = {name, context_};
}

// Packs each vertex into 8 floats, 32 bytes: position at byte 0, normal at 12, texture coordinates
// at 24. Normals and texture coordinates are read by the position's index, so both arrays must be
// at least as long as the positions.
void GlBackend::ensureMesh(const Mesh& mesh) {
  if (mesh.vertexArray.validIn(context_)) return;
  const MeshData& d = mesh.data();
  std::vector<float> interleaved;
  interleaved.reserve(d.positions.size() * 8);
  for (std::size_t i = 0; i < d.positions.size(); ++i) {
    const Vector3 &p = d.positions[i], &n = d.normals[i];
    const Vector2& uv = d.uvs[i];
    interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
  }
  GLuint vao, vbo, ibo;
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ibo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * sizeof(std::uint32_t)), d.indices.data(),
               GL_STATIC_DRAW);
  for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(0));
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(12));
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(24));
  // The vertex array remembers its index buffer, so it is unbound before other code can bind a
  // different one into it.
  glBindVertexArray(0);
  mesh.vertexArray = {vao, context_};
  mesh.vertexBuffer = vbo;
  mesh.indexBuffer = ibo;
}

void GlBackend::drawQuads(const UiQuad* quads, std::size_t count, const glm::mat4& viewProjection, int cullingMask,
                          RenderStats& stats) {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glUseProgram(quadProgram_);
  glUniformMatrix4fv(glGetUniformLocation(quadProgram_, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform1i(glGetUniformLocation(quadProgram_, "uTexture"), 0);
  GLint coverage = glGetUniformLocation(quadProgram_, "uCoverage");
  glBindVertexArray(quadVao_);
  std::size_t i = 0;
  // Only neighbouring quads are merged, which keeps the blending order: textures A, A, B, A make
  // three draw calls, not two.
  while (i < count) {
    const Texture* texture = quads[i].texture;
    bool cov = quads[i].coverage;
    quadVertices_.clear();
    for (; i < count && quads[i].texture == texture && quads[i].coverage == cov; ++i) {
      const UiQuad& q = quads[i];
      if (cullingMask != -1 && !(cullingMask & (1 << q.layer))) continue;
      const float u[4] = {q.uvMin.x, q.uvMin.x, q.uvMax.x, q.uvMax.x};
      const float v[4] = {q.uvMin.y, q.uvMax.y, q.uvMax.y, q.uvMin.y};
      for (int k = 0; k < 4; ++k)
        quadVertices_.push_back({{q.corners[k].x, q.corners[k].y, q.corners[k].z}, {u[k], v[k]}, {q.color.r, q.color.g, q.color.b, q.color.a}});
    }
    // Each quad of the run was masked out. The inner loop has already moved i past them, so the
    // outer loop still advances.
    if (quadVertices_.empty()) continue;
    ensureQuadIndices(quadVertices_.size() / 4);
    bindTexture(0, texture ? *texture : *Texture::white());
    glUniform1f(coverage, cov ? 1.0f : 0.0f);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadVertices_.size() * sizeof(QuadVertex)), quadVertices_.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quadVertices_.size() / 4 * 6), GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    // Four vertices make two triangles, hence half the vertex count.
    stats.triangles += static_cast<std::int64_t>(quadVertices_.size() / 2);
  }
}

// The indices depend only on the quad's number, so they are rewritten only on growth: a request
// for 10 with room for 8 makes 16. Quad 1 gets 4, 5, 6, 4, 6, 7. Growing leaves quadVao_ bound, as
// drawQuads needs for its draw.
void GlBackend::ensureQuadIndices(std::size_t quads) {
  if (quads <= quadIndexCapacity_) return;
  quadIndexCapacity_ = std::max<std::size_t>(quads, quadIndexCapacity_ * 2);
  std::vector<std::uint32_t> indices;
  indices.reserve(quadIndexCapacity_ * 6);
  for (std::uint32_t q = 0; q < quadIndexCapacity_; ++q)
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + k);
  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
}

}  // namespace gloam::gl
