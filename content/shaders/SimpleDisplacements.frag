// The picture pushed about by _NoiseTex scrolling at _Speed, by up to _Amount.
uniform sampler2D _MainTex;
uniform sampler2D _NoiseTex;
uniform float _Time;
uniform float _Amount;
uniform float _Speed;
void main() {
  vec2 n = texture(_NoiseTex, uv + vec2(_Time * _Speed, _Time * _Speed * 0.7)).rg * 2.0 - 1.0;
  fragColor = texture(_MainTex, uv + n * _Amount * 0.25);
}
