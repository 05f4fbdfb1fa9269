// A scanner: a band _ScanWidth pixels high sweeps down at _Speed and marks in _Color the parts
// whose brightness (weights _Luminance) is above _Threshold.
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _Time;
uniform vec4 _Luminance;
uniform vec4 _Color;
uniform float _Speed;
uniform float _Threshold;
uniform float _ScanWidth;
void main() {
  vec4 c = texture(_MainTex, uv);
  float l = dot(c.rgb, _Luminance.rgb);
  float line = 1.0 - fract(_Time * _Speed * 0.25);
  float band = 1.0 - clamp(abs(uv.y - line) * _MainTex_TexelSize.w / max(_ScanWidth, 1.0), 0.0, 1.0);
  float mark = l > _Threshold ? band : band * 0.2;
  fragColor = vec4(mix(c.rgb, _Color.rgb, mark), c.a);
}
