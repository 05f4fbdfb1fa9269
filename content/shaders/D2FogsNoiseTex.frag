// Drifting fog in _Color shaped by _NoiseTex at scale _Size, moving at _Speed across and _VSpeed
// up, thickened by _Density.
uniform sampler2D _MainTex;
uniform sampler2D _NoiseTex;
uniform float _Time;
uniform vec4 _Color;
uniform float _Size;
uniform float _Speed;
uniform float _VSpeed;
uniform float _Density;
void main() {
  vec2 p = uv / max(_Size, 0.01) + vec2(_Time * _Speed, _Time * _VSpeed) * 0.25;
  float fog = texture(_NoiseTex, p).r * 0.6 + texture(_NoiseTex, p * 2.3 + 0.37).r * 0.4;
  float amount = clamp(fog * _Density * 0.4, 0.0, 1.0) * _Color.a;
  vec4 c = texture(_MainTex, uv);
  fragColor = vec4(mix(c.rgb, _Color.rgb, amount), c.a);
}
