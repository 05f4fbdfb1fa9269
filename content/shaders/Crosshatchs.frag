// A crosshatched drawing in _Color1 on _Color2: up to four line directions, more where the
// picture is darker; _Size is the line spacing in pixels, _Detail the line width.
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Color1;
uniform vec4 _Color2;
uniform int _Size;
uniform int _Detail;
bool line(float v, float size, float width) { return mod(v, size) < width; }
void main() {
  vec2 px = uv * _MainTex_TexelSize.zw;
  float l = dot(texture(_MainTex, uv).rgb, vec3(0.2126, 0.7152, 0.0722));
  float size = float(max(_Size, 2));
  float width = float(max(_Detail, 1));
  bool ink = (l < 0.8 && line(px.x + px.y, size, width)) || (l < 0.6 && line(px.x - px.y, size, width)) ||
             (l < 0.4 && line(px.x + px.y - size * 0.5, size, width)) || (l < 0.2 && line(px.x - px.y - size * 0.5, size, width));
  fragColor = ink ? _Color1 : _Color2;
}
