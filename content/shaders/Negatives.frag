// The photographic negative.
uniform sampler2D _MainTex;
void main() {
  vec4 c = texture(_MainTex, uv);
  fragColor = vec4(1.0 - c.rgb, c.a);
}
