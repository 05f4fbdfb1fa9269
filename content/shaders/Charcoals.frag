// Charcoal: the picture's edges as dark strokes of _LineColor on white paper.
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _Strength;
uniform vec4 _LineColor;
float lum(vec2 p) { return dot(texture(_MainTex, p).rgb, vec3(0.2126, 0.7152, 0.0722)); }
void main() {
  vec2 t = _MainTex_TexelSize.xy;
  float gx = lum(uv + vec2(t.x, 0.0)) - lum(uv - vec2(t.x, 0.0));
  float gy = lum(uv + vec2(0.0, t.y)) - lum(uv - vec2(0.0, t.y));
  float edge = clamp(length(vec2(gx, gy)) * _Strength * 0.1, 0.0, 1.0);
  vec3 paper = vec3(0.95) - vec3(0.25) * (1.0 - lum(uv));
  fragColor = vec4(mix(paper, _LineColor.rgb, edge), 1.0);
}
