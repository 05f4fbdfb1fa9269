// Drifting fog in _Color: value noise of scale _Size moving at _Speed across and _VSpeed up,
// thickened by _Density.
uniform sampler2D _MainTex;
uniform float _Time;
uniform vec4 _Color;
uniform float _Size;
uniform float _Speed;
uniform float _VSpeed;
uniform float _Density;
float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), f.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0)), f.x), f.y);
}
void main() {
  vec2 p = uv * 4.0 / max(_Size, 0.01) + vec2(_Time * _Speed, _Time * _VSpeed);
  float fog = noise(p) * 0.5 + noise(p * 2.0 + 3.1) * 0.3 + noise(p * 4.0 + 7.7) * 0.2;
  float amount = clamp(fog * _Density * 0.4, 0.0, 1.0) * _Color.a;
  vec4 c = texture(_MainTex, uv);
  fragColor = vec4(mix(c.rgb, _Color.rgb, amount), c.a);
}
