// A handheld console's screen: blocks of _BlockSize pixels in the nearest of four greens.
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _BlockSize;
uniform vec4 _Color1;
uniform vec4 _Color2;
uniform vec4 _Color3;
uniform vec4 _Color4;
void main() {
  vec2 block = _MainTex_TexelSize.xy * max(_BlockSize, 1.0);
  vec2 p = (floor(uv / block) + 0.5) * block;
  float l = dot(texture(_MainTex, p).rgb, vec3(0.2126, 0.7152, 0.0722));
  fragColor = l < 0.25 ? _Color1 : l < 0.5 ? _Color2 : l < 0.75 ? _Color3 : _Color4;
}
