// Darkened corners: untouched in the middle, darker toward the edges; _Size sets how far in the
// shade reaches (larger is narrower) and _Blackness how dark the corners get.
uniform sampler2D _MainTex;
uniform float _Size;
uniform float _Blackness;
void main() {
  vec4 c = texture(_MainTex, uv);
  vec2 d = uv - 0.5;
  float shade = clamp(pow(dot(d, d) * 2.0, _Size * 0.25) * _Blackness * 8.0, 0.0, 1.0);
  fragColor = vec4(c.rgb * (1.0 - shade), c.a);
}
