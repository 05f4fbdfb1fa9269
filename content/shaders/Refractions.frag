// Bumpy glass: the normal map _BumpMap, tiled _TileX × _TileY, bends the picture by _ReflDistort,
// and _Overlay is laid over it; _Luminance brightens the result.
uniform sampler2D _MainTex;
uniform sampler2D _Overlay;
uniform sampler2D _BumpMap;
uniform float _ReflDistort;
uniform float _TileX;
uniform float _TileY;
uniform float _Luminance;
void main() {
  vec2 tiled = uv * vec2(_TileX, _TileY);
  vec2 bend = (texture(_BumpMap, tiled).rg * 2.0 - 1.0) * _ReflDistort;
  vec4 c = texture(_MainTex, uv + bend);
  vec4 o = texture(_Overlay, tiled);
  fragColor = vec4(c.rgb * mix(vec3(1.0), o.rgb, o.a) * _Luminance, c.a);
}
