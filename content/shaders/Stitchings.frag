// Cross-stitch: cells of _Size pixels, each a cross of thread in the cell's colour on _Color
// (or the other way round with _Invert 0).
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _Invert;
uniform float _Size;
uniform vec4 _Color;
void main() {
  float size = max(_Size, 2.0);
  vec2 px = uv * _MainTex_TexelSize.zw;
  vec2 cell = floor(px / size);
  vec2 inCell = mod(px, size);
  vec4 c = texture(_MainTex, (cell + 0.5) * size * _MainTex_TexelSize.xy);
  bool thread = abs(inCell.x - inCell.y) < 1.0 || abs(inCell.x - (size - 1.0 - inCell.y)) < 1.0;
  if (_Invert < 0.5) thread = !thread;
  fragColor = thread ? c : _Color;
}
