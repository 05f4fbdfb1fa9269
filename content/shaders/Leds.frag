// A wall of LEDs: round lamps _LedSize × 4 pixels apart, _Luminance bright, and a faint
// _ScanColor grid between them.
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _LedSize;
uniform float _Luminance;
uniform vec4 _ScanColor;
void main() {
  float size = max(_LedSize * 4.0, 2.0);
  vec2 px = uv * _MainTex_TexelSize.zw;
  vec2 centre = (floor(px / size) + 0.5) * size;
  vec4 c = texture(_MainTex, centre * _MainTex_TexelSize.xy);
  float d = distance(px, centre) / (size * 0.5);
  float lamp = 1.0 - smoothstep(0.6, 0.9, d);
  fragColor = vec4(c.rgb * _Luminance * lamp + _ScanColor.rgb * 0.1 * (1.0 - lamp), 1.0);
}
