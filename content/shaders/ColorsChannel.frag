// Each colour channel times its factor, and the whole times _Luminance.
uniform sampler2D _MainTex;
uniform float _Red;
uniform float _Green;
uniform float _Blue;
uniform float _Luminance;
void main() {
  vec4 c = texture(_MainTex, uv);
  fragColor = vec4(c.rgb * vec3(_Red, _Green, _Blue) * _Luminance, c.a);
}
