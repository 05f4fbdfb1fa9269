// Duotone: from _Color1 in the dark to _Color2 in the light, brightness times _Luminance.
uniform sampler2D _MainTex;
uniform float _Luminance;
uniform vec4 _Color1;
uniform vec4 _Color2;
void main() {
  float l = clamp(dot(texture(_MainTex, uv).rgb, vec3(0.2126, 0.7152, 0.0722)) * _Luminance, 0.0, 1.0);
  fragColor = mix(_Color1, _Color2, l);
}
