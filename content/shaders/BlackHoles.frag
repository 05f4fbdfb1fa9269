// A black hole at _Position (0..1): the picture swirls around it, faster near it, and the hole
// itself is dark.
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _Time;
uniform float _HoleSize;
uniform vec4 _Position;
uniform float _Size;
uniform float _Radius;
uniform float _Speed;
uniform float _Luminance;
void main() {
  float aspect = _MainTex_TexelSize.z / _MainTex_TexelSize.w;
  vec2 d = uv - _Position.xy;
  d.x *= aspect;
  float r = length(d);
  float pull = _Radius / (1.0 + r * _Size);
  float a = pull * 0.1 + _Time * _Speed * 0.01 * pull * 0.1;
  vec2 turned = mat2(cos(a), -sin(a), sin(a), cos(a)) * d;
  turned.x /= aspect;
  vec4 c = texture(_MainTex, _Position.xy + turned);
  float hole = smoothstep(_HoleSize * 0.8, _HoleSize, r);
  float glow = 1.0 + (_Luminance - 1.0) * exp(-pow((r - _HoleSize) * _Size * 0.5, 2.0));
  fragColor = vec4(c.rgb * hole * glow, c.a);
}
