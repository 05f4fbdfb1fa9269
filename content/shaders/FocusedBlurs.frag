// Sharp within _Radius of the focus point (_Focus.xy, strength _Focus.z), blurred further out:
// _Step samples along each axis, _NeighbourPixels pixels apart at most.
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Focus;
uniform float _Step;
uniform float _Radius;
uniform float _NeighbourPixels;
void main() {
  float away = clamp((distance(uv, _Focus.xy) - _Radius) / max(_Radius, 0.001), 0.0, 1.0) * _Focus.z;
  int steps = int(clamp(_Step, 1.0, 16.0));
  vec2 spread = _MainTex_TexelSize.xy * _NeighbourPixels * away;
  vec4 sum = vec4(0.0);
  float n = 0.0;
  for (int i = -steps; i <= steps; ++i) {
    float f = float(i) / float(steps);
    sum += texture(_MainTex, uv + vec2(f * spread.x, 0.0)) + texture(_MainTex, uv + vec2(0.0, f * spread.y));
    n += 2.0;
  }
  fragColor = sum / n;
}
