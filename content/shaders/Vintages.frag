// An old photograph: sepia, faded, darker at the corners, brightness times _Luminance.
uniform sampler2D _MainTex;
uniform float _Luminance;
void main() {
  vec3 c = texture(_MainTex, uv).rgb;
  vec3 sepia = vec3(dot(c, vec3(0.393, 0.769, 0.189)), dot(c, vec3(0.349, 0.686, 0.168)), dot(c, vec3(0.272, 0.534, 0.131)));
  vec2 d = uv - 0.5;
  float corners = 1.0 - dot(d, d) * 1.2;
  fragColor = vec4((sepia * 0.85 + 0.08) * corners * _Luminance, 1.0);
}
