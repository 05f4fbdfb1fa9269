// Exposure: the colour raised to the power 1 / (2 × _Power); 0.5 leaves the picture as it is.
uniform sampler2D _MainTex;
uniform float _Power;
void main() {
  vec4 c = texture(_MainTex, uv);
  fragColor = vec4(pow(max(c.rgb, vec3(0.0)), vec3(1.0 / max(2.0 * _Power, 0.01))), c.a);
}
