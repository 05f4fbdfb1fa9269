// Heat haze: the picture shimmers upward by _Noise, and parts brighter than _Threshold glow
// warmer by _Light.
uniform sampler2D _MainTex;
uniform float _Time;
uniform float _Threshold;
uniform float _Noise;
uniform float _Light;
void main() {
  vec2 p = uv + vec2(sin(uv.y * 60.0 + _Time * 6.0), cos(uv.x * 40.0 + _Time * 4.0)) * 0.004 * _Noise;
  vec4 c = texture(_MainTex, p);
  float l = dot(c.rgb, vec3(0.2126, 0.7152, 0.0722));
  float hot = max(l - _Threshold, 0.0) / max(1.0 - _Threshold, 0.001);
  fragColor = vec4(c.rgb + vec3(1.0, 0.5, 0.1) * hot * _Light, c.a);
}
