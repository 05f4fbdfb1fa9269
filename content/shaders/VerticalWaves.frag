// Columns wave up and down: _SizeX waves over the width, _SizeY pixels high, moving at _Speed.
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _Time;
uniform float _SizeX;
uniform float _SizeY;
uniform float _Speed;
void main() {
  float shift = sin(uv.x * _SizeX + _Time * _Speed) * _SizeY * _MainTex_TexelSize.y;
  fragColor = texture(_MainTex, vec2(uv.x, uv.y + shift));
}
