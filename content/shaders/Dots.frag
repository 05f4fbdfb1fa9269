// Halftone: one round dot per block of _BlockSize pixels, of up to _DotRadius pixels by the
// block's brightness, on _Color.
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _BlockSize;
uniform float _DotRadius;
uniform vec4 _Color;
void main() {
  float size = max(_BlockSize, 1.0);
  vec2 px = uv * _MainTex_TexelSize.zw;
  vec2 centre = (floor(px / size) + 0.5) * size;
  vec4 c = texture(_MainTex, centre * _MainTex_TexelSize.xy);
  float l = dot(c.rgb, vec3(0.2126, 0.7152, 0.0722));
  float radius = _DotRadius * sqrt(clamp(l, 0.0, 1.0)) * size / 15.0 * 1.5;
  fragColor = distance(px, centre) < radius ? c : _Color;
}
