// Light streaks from the centre: _Step samples toward the centre over _Size percent of the way,
// weighted down by _Smooth.
uniform sampler2D _MainTex;
uniform float _Size;
uniform float _Step;
uniform float _Smooth;
void main() {
  vec2 toCentre = (vec2(0.5) - uv) * _Size * 0.01;
  int steps = int(clamp(_Step, 1.0, 32.0));
  vec4 sum = vec4(0.0);
  float weight = 1.0, total = 0.0;
  for (int i = 0; i < steps; ++i) {
    sum += texture(_MainTex, uv + toCentre * float(i) / float(steps)) * weight;
    total += weight;
    weight *= 1.0 - _Smooth;
  }
  fragColor = sum / total;
}
