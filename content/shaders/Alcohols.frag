// A drunken view: the picture sways on two slow waves; with _Seperate the colour channels drift
// apart by _Size and are weighted by their multipliers.
uniform sampler2D _MainTex;
uniform float _Time;
uniform float _Seperate;
uniform float _Size;
uniform float _Main;
uniform float _Red;
uniform float _Green;
uniform float _Blue;
void main() {
  vec2 sway = vec2(sin(_Time * 1.3 + uv.y * 4.0), cos(_Time * 0.9 + uv.x * 3.0)) * _Size;
  vec4 base = texture(_MainTex, uv + sway * 0.5);
  vec3 split = vec3(texture(_MainTex, uv + sway).r, texture(_MainTex, uv - sway).g,
                    texture(_MainTex, uv + vec2(sway.y, -sway.x)).b);
  vec3 drift = split * vec3(_Red, _Green, _Blue);
  vec3 c = base.rgb * _Main * mix(1.0, 1.0 - (_Red + _Green + _Blue) / 3.0, _Seperate) + drift * _Seperate;
  fragColor = vec4(c, base.a);
}
