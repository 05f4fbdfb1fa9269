// Under water: the picture ripples up and down by _VerticalStrength and sideways by
// _HorizontalStrength (thousandths), tinted blue-green.
uniform sampler2D _MainTex;
uniform float _Time;
uniform float _VerticalStrength;
uniform float _HorizontalStrength;
void main() {
  vec2 p = uv + vec2(sin(uv.y * 25.0 + _Time * 2.0) * _HorizontalStrength, cos(uv.x * 20.0 + _Time * 1.7) * _VerticalStrength) * 0.001;
  vec4 c = texture(_MainTex, p);
  fragColor = vec4(c.rgb * vec3(0.6, 0.9, 1.0) + vec3(0.0, 0.03, 0.06), c.a);
}
