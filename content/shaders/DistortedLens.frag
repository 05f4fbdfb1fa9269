// A barrel lens: the picture bulges from the centre by _Power.
uniform sampler2D _MainTex;
uniform float _Power;
void main() {
  vec2 d = uv - 0.5;
  float r2 = dot(d, d);
  vec2 p = 0.5 + d * (1.0 - _Power * 0.5 + _Power * r2) / (1.0 - _Power * 0.25);
  bool inside = all(greaterThanEqual(p, vec2(0.0))) && all(lessThanEqual(p, vec2(1.0)));
  fragColor = inside ? texture(_MainTex, p) : vec4(0.0, 0.0, 0.0, 1.0);
}
