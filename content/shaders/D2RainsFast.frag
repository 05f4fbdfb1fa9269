// Fast rain streaks: _NoiseTex stretched along the fall, _Density thick, falling at _Speed,
// slanted by _Direction, brightened by _Exposure, in _Color.
uniform sampler2D _MainTex;
uniform sampler2D _NoiseTex;
uniform float _Time;
uniform vec4 _Color;
uniform float _Density;
uniform float _Speed;
uniform float _Exposure;
uniform float _Direction;
void main() {
  vec4 c = texture(_MainTex, uv);
  vec2 p = vec2((uv.x + uv.y * _Direction) * 3.0, uv.y * 0.15 + _Time * _Speed * 10.0);
  float n = texture(_NoiseTex, p).r;
  float streak = pow(clamp(n * _Density - (_Density - 1.0) * 0.9, 0.0, 1.0), 8.0) * _Exposure * 0.2;
  fragColor = vec4(c.rgb + _Color.rgb * streak, c.a);
}
