/*
 * Holds the GLSL text that the backend compiles into its programs, as vertex and fragment stages
 * that are linked in pairs. The surface pair draws meshes in several variants chosen by defines,
 * the quad pair draws flat coloured quads, and the full-screen vertex stage feeds the copy, blur
 * and lens fragments through uv. Each input of a fragment stage needs an output of the same name
 * and type in its vertex stage, so both surface stages must be given SHADOWS together. Attribute
 * locations have to match the vertex arrays set up in C++: for meshes 0 is position, 1 normal and
 * 2 uv.
 */
#include "runtime/render/gl_shaders.h"

namespace gloam::glsl {

// World position and normal are handed on for lighting per pixel; the normal is left unnormalised
// because the fragment stage normalises it after interpolation. For shadows it is normalised here,
// so that the offset is in metres whatever the object's scale: with params.z = 0.02 and params.w =
// 0.01, a point 5 m from the light moves 0.07 m. The division by w waits for the fragment stage,
// since interpolating divided coordinates would bend them. Slots 1 and 2 stay zero when unused.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
// The depth pre-pass runs this stage without the defines: both must reach the same depths.
invariant gl_Position;
#ifdef SHADOWS
uniform int uShadowCount;
uniform mat4 uShadowMatrix[3];  // world to the map's texture space
uniform vec4 uShadowParams[3];
uniform vec3 uShadowOrigin[3];  // where each map's light is
out vec4 vShadow0;
out vec4 vShadow1;
out vec4 vShadow2;
// Moving the point off the surface keeps it from shadowing itself.
vec4 inShadowMap(int slot, vec3 world, vec3 n) {
  vec4 params = uShadowParams[slot];
  float offset = params.z + params.w * length(uShadowOrigin[slot] - world);
  return uShadowMatrix[slot] * vec4(world + n * offset, 1.0);
}
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  gl_Position = uViewProjection * world;
#ifdef SHADOWS
  vec3 n = normalize(uNormalMatrix * aNormal);
  vShadow0 = inShadowMap(0, world.xyz, n);
  vShadow1 = uShadowCount > 1 ? inShadowMap(1, world.xyz, n) : vec4(0.0);
  vShadow2 = uShadowCount > 2 ? inShadowMap(2, world.xyz, n) : vec4(0.0);
#endif
}
)";

// Light falloff works on t, distance over range. At t = 0.5 a light keeps 1 / 7.25, about 0.14;
// from t = 0.8 the clamped factor pulls it down to reach exactly 0 at t = 1, so a light beyond its
// range adds nothing. A spot fades in from the cone's edge to a quarter of the way towards cosine
// 1. Gloss sets both the strength and the tightness of highlights: 0.5 gives exponent 65. Linear
// fog from 10 to 50 keeps 0.75 of the colour at distance 20. Fog comes last, so it also covers
// highlights, emission and reflections; alpha is left alone.
const char* const kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
out vec4 fragColor;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform float uTiling;  // metres per repeat of the texture; 0: the mesh's own uv
// With tiling the texture is laid by world position as seen along each axis, each view weighted
// by how squarely the surface faces that axis: a box face takes one view alone, so walls of any
// size show the texture at true scale and merged static meshes keep it; a curved surface blends
// the views where its normal turns, without a seam. The texture stands upright on walls and reads
// left to right from the front. Gradients come from the world position, so that a pixel reads
// only the views it needs.
vec4 surfaceTexture() {
  if (uTiling <= 0.0) return texture(uMainTex, vUv);
  vec3 n = normalize(vNormal);
  vec3 w = pow(abs(n), vec3(8.0));
  w *= step(0.01, w / (w.x + w.y + w.z));
  vec3 p = vWorld / uTiling;
  vec3 dx = dFdx(p), dy = dFdy(p);
  vec3 s = sign(n) + vec3(equal(n, vec3(0.0)));
  vec4 c = vec4(0.0);
  if (w.x > 0.0) c += w.x * textureGrad(uMainTex, vec2(s.x * p.z, p.y), vec2(s.x * dx.z, dx.y), vec2(s.x * dy.z, dy.y));
  if (w.y > 0.0) c += w.y * textureGrad(uMainTex, vec2(p.x, s.y * p.z), vec2(dx.x, s.y * dx.z), vec2(dy.x, s.y * dy.z));
  if (w.z > 0.0) c += w.z * textureGrad(uMainTex, vec2(-s.z * p.x, p.y), vec2(-s.z * dx.x, dx.y), vec2(-s.z * dy.x, dy.y));
  return c / (w.x + w.y + w.z);
}
#ifdef LIT
uniform vec3 uEmission;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec4 uFog;  // mode (0 off, 1 linear, 2 exponential), density, start, end
uniform vec3 uFogColor;
uniform float uGloss;
#if LIGHTS > 0
uniform vec4 uLightPosition[LIGHTS];  // xyz, w: 0 directional, 1 point, 2 spot
uniform vec4 uLightDirection[LIGHTS]; // xyz, w: cosine of the half cone
uniform vec4 uLightColor[LIGHTS];     // colour times intensity, w: range
#endif
#endif
#ifdef REFLECT
uniform samplerCube uReflection;
uniform float uReflectionStrength;
#endif
#ifdef SHADOWS
uniform int uShadowCount;
#if LIGHTS > 0
uniform int uLightShadow[LIGHTS];  // the shadow map slot of each light, -1 for none
#endif
uniform highp sampler2DShadow uShadowMap0;
uniform highp sampler2DShadow uShadowMap1;
uniform highp sampler2DShadow uShadowMap2;
// Texel size in uv, tap spread in texels (0: one tap), normal offset in metres and that offset per
// metre from the light.
uniform vec4 uShadowParams[3];
in vec4 vShadow0;
in vec4 vShadow1;
in vec4 vShadow2;
// The part of a light that no caster in its map holds back; outside the map all of it.
float unshadowed(highp sampler2DShadow map, vec4 s, vec4 params) {
  if (s.w <= 0.0) return 1.0;
  vec3 p = s.xyz / s.w;
  if (any(lessThan(p, vec3(0.0))) || any(greaterThan(p, vec3(1.0)))) return 1.0;
  if (params.y <= 0.0) return textureLod(map, p, 0.0);
  float d = params.x * params.y;
  return 0.25 * (textureLod(map, p + vec3(-d, -d, 0.0), 0.0) + textureLod(map, p + vec3(d, -d, 0.0), 0.0) +
                 textureLod(map, p + vec3(-d, d, 0.0), 0.0) + textureLod(map, p + vec3(d, d, 0.0), 0.0));
}
#endif
void main() {
  vec4 base = uColor * surfaceTexture();
#ifdef LIT
  vec3 n = normalize(vNormal);
  vec3 toEye = uCameraPosition - vWorld;
  vec3 v = normalize(toEye);
  vec3 diffuse = uAmbient;
  vec3 specular = vec3(0.0);
#ifdef SHADOWS
  // Each map is read once here rather than once per light in the loop.
  vec3 slotLight = vec3(1.0);
  if (uShadowCount > 0) slotLight.x = unshadowed(uShadowMap0, vShadow0, uShadowParams[0]);
  if (uShadowCount > 1) slotLight.y = unshadowed(uShadowMap1, vShadow1, uShadowParams[1]);
  if (uShadowCount > 2) slotLight.z = unshadowed(uShadowMap2, vShadow2, uShadowParams[2]);
#endif
#if LIGHTS > 0
  for (int i = 0; i < LIGHTS; ++i) {
    vec3 l;
    float reach = 1.0;
    if (uLightPosition[i].w < 0.5) {
      l = -uLightDirection[i].xyz;
    } else {
      vec3 d = uLightPosition[i].xyz - vWorld;
      float dist = length(d);
      l = d / max(dist, 0.0001);
      float t = dist / max(uLightColor[i].w, 0.0001);
      reach = clamp((1.0 - t) * 5.0, 0.0, 1.0) / (1.0 + 25.0 * t * t);
      if (uLightPosition[i].w > 1.5) {
        float c = dot(-l, uLightDirection[i].xyz);
        float outer = uLightDirection[i].w;
        reach *= smoothstep(outer, mix(outer, 1.0, 0.25), c);
      }
    }
    float facing = max(dot(n, l), 0.0);
#ifdef SHADOWS
    if (uLightShadow[i] >= 0) reach *= slotLight[uLightShadow[i]];
#endif
    diffuse += uLightColor[i].rgb * facing * reach;
    if (uGloss > 0.0 && facing > 0.0) {
      vec3 h = normalize(l + v);
      specular += uLightColor[i].rgb * pow(max(dot(n, h), 0.0), 2.0 + uGloss * 126.0) * uGloss * reach;
    }
  }
#endif
  vec3 color = base.rgb * diffuse + specular + uEmission;
#ifdef REFLECT
  color += texture(uReflection, reflect(-v, n)).rgb * uGloss * uReflectionStrength;
#endif
  if (uFog.x > 0.5) {
    float dist = length(toEye);
    float keep = uFog.x < 1.5 ? clamp((uFog.w - dist) / max(uFog.w - uFog.z, 0.0001), 0.0, 1.0)
                              : exp(-uFog.y * dist);
    color = mix(uFogColor, color, keep);
  }
  fragColor = vec4(color, base.a);
#else
  fragColor = base;
#endif
}
)";

// Reads nothing but the position, so any vertex array with positions at location 0 will do.
// gl_Position is not declared invariant here, so its depths need not equal those of kSurfaceVertex
// to the last bit, and a pass that tests for equal depth cannot rely on them.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0)); }
)";

// Depth comes from the rasteriser, so nothing has to be written. No texture is read either: a
// texture's transparent parts still leave depth.
const char* const kDepthFragment = R"(
void main() {}
)";

// Corners arrive in world space, as drawSprites builds them, so there is no model matrix. Colour
// is an attribute rather than a uniform, which lets quads of different colours share one draw.
const char* const kQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// With uCoverage above 0.5 the texture's red channel is taken as coverage: vertex alpha 0.8 over a
// texel of red 0.5 gives alpha 0.4, and the colour is the vertex's alone. Otherwise all four
// channels are multiplied.
const char* const kQuadFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform float uCoverage;
void main() {
  vec4 t = texture(uTexture, vUv);
  fragColor = uCoverage > 0.5 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

// Vertices 0, 1 and 2 give p = (0, 0), (2, 0) and (0, 2), so positions (-1, -1), (3, -1) and (-1,
// 3). The triangle overhangs the screen, and the part that is left after clipping has uv from 0 to
// 1. It must be drawn as exactly three vertices starting at 0.
const char* const kFullScreenVertex = R"(
out vec2 uv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Alpha is copied along with the colour. Where source and target differ in size, the texture's own
// filter does the scaling.
const char* const kCopyFragment = R"(
in vec2 uv;
out vec4 fragColor;
uniform sampler2D _MainTex;
void main() { fragColor = texture(_MainTex, uv); }
)";

const char* const kBlurFragment = R"(
in vec2 uv;
out vec4 fragColor;
uniform sampler2D _MainTex;
uniform vec2 uStep;  // the blur radius along one axis, in texture coordinates
void main() {
  const float weights[5] = float[5](0.227027, 0.194595, 0.121622, 0.054054, 0.016216);
  vec4 sum = texture(_MainTex, uv) * weights[0];
  for (int i = 1; i < 5; ++i) {
    vec2 offset = uStep * (float(i) / 4.0);
    sum += (texture(_MainTex, uv + offset) + texture(_MainTex, uv - offset)) * weights[i];
  }
  fragColor = sum;
}
)";

// uv spans the eye's part of the target. The lens shows a point at distance r from its centre
// (in units of the eye's half-height) as if it were at r * scale(r), so each point here takes the
// picture from there; what falls outside the eye's part stays black.
const char* const kLensFragment = R"(
in vec2 uv;
out vec4 fragColor;
uniform sampler2D _MainTex;
uniform vec4 uRect;    // the eye's part of the picture in texture coordinates
uniform vec2 uLens;    // k1, k2
uniform float uAspect; // the eye's width over its height
void main() {
  vec2 p = (uv * 2.0 - 1.0) * vec2(uAspect, 1.0);
  float r2 = dot(p, p);
  vec2 q = p * (1.0 + uLens.x * r2 + uLens.y * r2 * r2) / vec2(uAspect, 1.0) * 0.5 + 0.5;
  bool inside = all(greaterThanEqual(q, vec2(0.0))) && all(lessThanEqual(q, vec2(1.0)));
  fragColor = inside ? texture(_MainTex, uRect.xy + q * uRect.zw) : vec4(0.0, 0.0, 0.0, 1.0);
}
)";

// The alpha matters only through the blend state set by the caller: with source-alpha blending,
// 0.25 leaves three quarters of the picture showing.
const char* const kFillFragment = R"(
out vec4 fragColor;
uniform vec4 uColor;
void main() { fragColor = uColor; }
)";

}  // namespace gloam::glsl
