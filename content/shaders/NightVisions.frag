// Night vision: brightness amplified by _Power into green, grain _Noise, a flicker of _Flicker
// and a round eyepiece.
uniform sampler2D _MainTex;
uniform float _Time;
uniform float _Noise;
uniform float _Power;
uniform float _Flicker;
float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
  float l = dot(texture(_MainTex, uv).rgb, vec3(0.2126, 0.7152, 0.0722));
  l = pow(clamp(l, 0.0, 1.0), max(1.0 - _Power, 0.05)) * 1.5;
  float grain = (hash(uv * 512.0 + fract(_Time) * 37.0) - 0.5) * _Noise * 0.5;
  float flicker = 1.0 - _Flicker * 0.5 * (1.0 + sin(_Time * 61.0));
  float eyepiece = 1.0 - smoothstep(0.4, 0.5, distance(uv, vec2(0.5)));
  fragColor = vec4(vec3(0.1, 1.0, 0.2) * (l + grain) * flicker * eyepiece, 1.0);
}
