// Sobel edges in _Color over black, _Detail times as strong.
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Color;
uniform float _Detail;
float lum(vec2 p) { return dot(texture(_MainTex, p).rgb, vec3(0.2126, 0.7152, 0.0722)); }
void main() {
  vec2 t = _MainTex_TexelSize.xy;
  float tl = lum(uv + vec2(-t.x, t.y)), tc = lum(uv + vec2(0.0, t.y)), tr = lum(uv + t);
  float ml = lum(uv - vec2(t.x, 0.0)), mr = lum(uv + vec2(t.x, 0.0));
  float bl = lum(uv - t), bc = lum(uv - vec2(0.0, t.y)), br = lum(uv + vec2(t.x, -t.y));
  float gx = (tr + 2.0 * mr + br) - (tl + 2.0 * ml + bl);
  float gy = (tl + 2.0 * tc + tr) - (bl + 2.0 * bc + br);
  fragColor = vec4(_Color.rgb * clamp(length(vec2(gx, gy)) * _Detail * 0.25, 0.0, 1.0), 1.0);
}
