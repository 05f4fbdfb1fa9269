// Rows wave sideways: _SizeX waves over the height, _SizeY pixels wide, moving at _Speed.
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _Time;
uniform float _SizeX;
uniform float _SizeY;
uniform float _Speed;
void main() {
  float shift = sin(uv.y * _SizeX + _Time * _Speed) * _SizeY * _MainTex_TexelSize.x;
  fragColor = texture(_MainTex, vec2(uv.x + shift, uv.y));
}
