#pragma once
// GLSL sources of the built-in programs. Each is written in the common part of GLSL 3.30 and
// GLSL ES 3.00; the backend puts the version line (and precision) in front.
namespace gloam::glsl {

extern const char* const kSurfaceVertex;
// Defines: LIT (lights, ambient, fog) with LIGHTS (how many, 0 to 8: a loop of that length, which
// the compiler unrolls, in place of one over eight that stops early), REFLECT (a probe's cube map),
// SHADOWS (with LIT: the lights' shadow maps).
extern const char* const kSurfaceFragment;
// Depth only, for the shadow maps; with kSurfaceVertex, for the depth pre-pass.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
// A full-screen triangle without vertex data; passes uv to the fragment shader.
extern const char* const kFullScreenVertex;
extern const char* const kCopyFragment;
extern const char* const kBlurFragment;
// One eye's part of the picture through a lens's barrel distortion.
extern const char* const kLensFragment;
// A flat colour, blended over what is there.
extern const char* const kFillFragment;

}  // namespace gloam::glsl
