// Film grain of _Noise percent, new every frame.
uniform sampler2D _MainTex;
uniform float _Time;
uniform float _Noise;
float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
  vec4 c = texture(_MainTex, uv);
  float grain = hash(uv * 997.0 + fract(_Time * 13.0)) - 0.5;
  fragColor = vec4(c.rgb + grain * _Noise * 0.01, c.a);
}
