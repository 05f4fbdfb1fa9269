// Posterised: each channel in _Level steps.
uniform sampler2D _MainTex;
uniform float _Level;
void main() {
  vec4 c = texture(_MainTex, uv);
  float levels = max(_Level, 2.0);
  fragColor = vec4(floor(c.rgb * levels) / (levels - 1.0), c.a);
}
