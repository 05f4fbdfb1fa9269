// An embossed relief in grey: the brightness difference along the direction _Angle (degrees),
// times _Strength.
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _Strength;
uniform float _Angle;
void main() {
  float a = radians(_Angle);
  vec2 d = vec2(cos(a), sin(a)) * _MainTex_TexelSize.xy;
  vec3 diff = texture(_MainTex, uv + d).rgb - texture(_MainTex, uv - d).rgb;
  float v = 0.5 + dot(diff, vec3(0.2126, 0.7152, 0.0722)) * _Strength;
  fragColor = vec4(vec3(v), 1.0);
}
