// One pass of the mipmap blur: the average of the picture at mipmap level _Lod around the point,
// _CustomFloatParam2 pixels apart, wider with each pass (_CustomFloatParam1).
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _CustomFloatParam1;
uniform float _CustomFloatParam2;
uniform float _Lod;
void main() {
  vec2 d = _MainTex_TexelSize.xy * _CustomFloatParam2 * max(_CustomFloatParam1, 1.0) * 0.5;
  vec4 sum = textureLod(_MainTex, uv, _Lod) * 4.0;
  sum += textureLod(_MainTex, uv + vec2(d.x, d.y), _Lod) + textureLod(_MainTex, uv + vec2(-d.x, d.y), _Lod);
  sum += textureLod(_MainTex, uv + vec2(d.x, -d.y), _Lod) + textureLod(_MainTex, uv - d, _Lod);
  fragColor = sum / 8.0;
}
