/*
 * Turns shader source into GL programs and sets the uniforms they read. Both built-in and content
 * programs go through link, which reports failure as zero with a log; a built-in surface failure
 * then throws, while a content failure falls back to the copy program. Lit variants and content
 * programs are built on first request and kept. A content program's active uniforms are listed at
 * that time, so material properties can later be matched to them by name. Uniforms go to the
 * program in use, so callers must make it current before setting any.
 */
#include "runtime/render/gl_backend_impl.h"

namespace gloam::gl {

GLuint link(const std::string& vertex, const std::string& fragment, std::string& error) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertex, error);
  if (!vs) return 0;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // An attached shader is only marked for deletion and goes when its program does, so deleting
  // here leaves nothing to track.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

GLuint compile(GLenum stage, const std::string& source, std::string& error) {
  GLuint s = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// The version text of an ES context contains "OpenGL ES". ES fragment shaders have no default
// float precision, so the header sets one.
std::string versionHeader() {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  bool es = version && std::string(version).find("OpenGL ES") != std::string::npos;
  return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

SurfaceProgram GlBackend::makeSurface(const std::string& defines) {
  std::string error;
  SurfaceProgram p;
  // The header leads because #version must come before any other code. Both stages get the same
  // defines, so that their inputs and outputs match.
  p.id = link(header_ + defines + glsl::kSurfaceVertex, header_ + defines + glsl::kSurfaceFragment, error);
  if (!p.id) throw std::runtime_error("built-in surface shader failed: " + error);
  // A uniform that this variant does not use gives -1, which glUniform calls ignore, so one record
  // serves all variants.
  auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
  p.model = at("uModel");
  p.viewProjection = at("uViewProjection");
  p.normalMatrix = at("uNormalMatrix");
  p.color = at("uColor");
  p.mainTex = at("uMainTex");
  p.tiling = at("uTiling");
  p.emission = at("uEmission");
  p.ambient = at("uAmbient");
  p.cameraPosition = at("uCameraPosition");
  p.fog = at("uFog");
  p.fogColor = at("uFogColor");
  p.gloss = at("uGloss");
  p.lightPosition = at("uLightPosition");
  p.lightDirection = at("uLightDirection");
  p.lightColor = at("uLightColor");
  p.reflection = at("uReflection");
  p.reflectionStrength = at("uReflectionStrength");
  p.lightShadow = at("uLightShadow");
  p.shadowCount = at("uShadowCount");
  p.shadowMatrix = at("uShadowMatrix");
  p.shadowParams = at("uShadowParams");
  p.shadowOrigin = at("uShadowOrigin");
  // Sampler units are stored in the program, so setting them once is enough, but that needs it in
  // use. It stays in use afterwards. Slot 2, for instance, reads unit 4.
  glUseProgram(p.id);
  const char* maps[ShadowMaps::kSlots] = {"uShadowMap0", "uShadowMap1", "uShadowMap2"};
  for (int i = 0; i < ShadowMaps::kSlots; ++i)
    if (GLint m = at(maps[i]); m >= 0) glUniform1i(m, kShadowUnit + i);
  return p;
}

// Reflection adds 1 and shadows add 2 to the first index, so a reflecting, shadowed surface with
// two lights uses lit_[3][2]. The light count must lie between 0 and kMaxLights.
SurfaceProgram& GlBackend::litProgram(bool reflect, bool shadows, int lights) {
  SurfaceProgram& p = lit_[(reflect ? 1 : 0) + (shadows ? 2 : 0)][lights];
  if (!p.id)
    p = makeSurface("#define LIT\n#define LIGHTS " + std::to_string(lights) + "\n" +
                    (reflect ? "#define REFLECT\n" : "") + (shadows ? "#define SHADOWS\n" : ""));
  return p;
}

GLuint GlBackend::contentProgram(const Shader& shader) {
  if (shader.program.validIn(context_)) return shader.program.name;
  std::string error;
  // The inputs and output are declared ahead of the content source, which can use uv and fragColor
  // directly and must not bring its own #version.
  GLuint p = link(header_ + glsl::kFullScreenVertex, header_ + "in vec2 uv;\nout vec4 fragColor;\n" + shader.fragmentSource(), error);
  if (!p) {
    Log::write("Shader " + shader.name() + " does not compile: " + error);
    // Stored below like a compiled program, so the failure is neither retried nor logged again in
    // this context. No uniforms are listed for it here.
    p = copyProgram_;
  } else {
    GLint count = 0;
    glGetProgramiv(p, GL_ACTIVE_UNIFORMS, &count);
    std::vector<Uniform>& list = uniforms_[p];
    for (GLint i = 0; i < count; ++i) {
      char name[256];
      GLint size;
      GLenum type;
      glGetActiveUniform(p, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
      list.push_back({glGetUniformLocation(p, name), type, name});
    }
  }
  shader.program = {p, context_};
  return p;
}

// The type the shader declares decides how a value is sent, so a property of 2.7 reaches an int
// uniform as 2. Properties with no matching uniform are skipped.
void GlBackend::applyProperties(GLuint program, const Material& material) {
  auto found = uniforms_.find(program);
  if (found == uniforms_.end()) return;
  // Unit 0 is kept for _MainTex, which the loop skips; two texture properties would take units 1
  // and 2.
  int unit = 1;
  for (const Material::Property& prop : material.properties()) {
    for (const Uniform& u : found->second) {
      if (u.name != prop.name || u.name == "_MainTex") continue;
      const Vector4& v = prop.value;
      switch (u.type) {
        case GL_FLOAT: glUniform1f(u.location, v.x); break;
        case GL_INT:
        case GL_BOOL: glUniform1i(u.location, static_cast<int>(v.x)); break;
        case GL_FLOAT_VEC2: glUniform2f(u.location, v.x, v.y); break;
        case GL_FLOAT_VEC3: glUniform3f(u.location, v.x, v.y, v.z); break;
        case GL_FLOAT_VEC4: glUniform4f(u.location, v.x, v.y, v.z, v.w); break;
        case GL_SAMPLER_2D:
          // A property with no texture samples white.
          bindTexture(unit, prop.texture ? *prop.texture : *Texture::white());
          glUniform1i(u.location, unit++);
          break;
        default: break;
      }
    }
  }
}

// Does nothing when the program lacks the uniform.
void GlBackend::setUniform1i(GLuint program, const char* name, int value) {
  GLint at = glGetUniformLocation(program, name);
  if (at >= 0) glUniform1i(at, value);
}

}  // namespace gloam::gl
