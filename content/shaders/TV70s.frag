// A seventies television: corners rounded by _Corner, _Scan scan lines, colours shifted by
// _ShiftAmount and snow from _NoiseTex.
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _NoiseTex;
uniform float _Time;
uniform float _Corner;
uniform float _Scan;
uniform float _ShiftAmount;
void main() {
  vec2 d = abs(uv - 0.5) * 2.0;
  float corner = pow(pow(d.x, _Corner * 0.1) + pow(d.y, _Corner * 0.1), 1.0 / max(_Corner * 0.1, 0.1));
  float screen = 1.0 - smoothstep(0.95, 1.0, corner);
  float shift = _ShiftAmount * (0.5 + 0.5 * sin(_Time * 2.0)) * 0.2;
  vec3 c = vec3(texture(_MainTex, uv + vec2(shift, 0.0)).r, texture(_MainTex, uv).g, texture(_MainTex, uv - vec2(shift, 0.0)).b);
  float scan = 0.85 + 0.15 * sin(uv.y * _MainTex_TexelSize.w / max(_Scan * 0.1, 0.1));
  float snow = texture(_NoiseTex, uv * 3.0 + vec2(fract(_Time * 7.0), fract(_Time * 11.0))).r;
  fragColor = vec4((c * scan * 0.9 + snow * 0.1) * screen, 1.0);
}
