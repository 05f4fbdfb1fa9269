// Building bricks: blocks of _BlockSize pixels of one colour, each with a round stud, shaded
// when _Shadow is 1.
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _BlockSize;
uniform float _Shadow;
void main() {
  float size = max(_BlockSize, 2.0);
  vec2 px = uv * _MainTex_TexelSize.zw;
  vec2 cell = floor(px / size);
  vec2 inCell = px / size - cell;
  vec4 c = texture(_MainTex, (cell + 0.5) * size * _MainTex_TexelSize.xy);
  vec2 d = inCell - 0.5;
  float stud = length(d) < 0.3 ? (d.x - d.y) * 0.8 : 0.0;
  float edge = inCell.x < 0.04 || inCell.y > 0.96 ? 0.15 : inCell.x > 0.96 || inCell.y < 0.04 ? -0.15 : 0.0;
  fragColor = vec4(c.rgb * (1.0 + (stud * 0.4 + edge) * _Shadow), 1.0);
}
