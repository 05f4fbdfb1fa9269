// Only the edges: where the brightness changes by more than _Threshold, _Color; elsewhere
// _BackColor.
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _Threshold;
uniform vec4 _Color;
uniform vec4 _BackColor;
float lum(vec2 p) { return dot(texture(_MainTex, p).rgb, vec3(0.2126, 0.7152, 0.0722)); }
void main() {
  vec2 t = _MainTex_TexelSize.xy;
  float gx = lum(uv + vec2(t.x, 0.0)) - lum(uv - vec2(t.x, 0.0));
  float gy = lum(uv + vec2(0.0, t.y)) - lum(uv - vec2(0.0, t.y));
  fragColor = length(vec2(gx, gy)) > _Threshold ? _Color : _BackColor;
}
