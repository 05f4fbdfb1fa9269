// Falling rain: _Multiplier layers of drops with tails _Tail long, slanted by _Direction, falling
// at _Speed, scaled by _Zoom, in _Color; with _DarkMode the picture darkens to _DarkMultiplier,
// and every drop adds _LuminanceAdd.
uniform sampler2D _MainTex;
uniform float _Time;
uniform vec4 _Color;
uniform float _Speed;
uniform float _Tail;
uniform float _Direction;
uniform float _Zoom;
uniform float _DarkMode;
uniform float _DarkMultiplier;
uniform float _Multiplier;
uniform float _LuminanceAdd;
float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
  vec4 c = texture(_MainTex, uv);
  float rain = 0.0;
  int layers = int(clamp(_Multiplier * 0.4, 1.0, 8.0));
  for (int i = 0; i < layers; ++i) {
    float scale = (20.0 + float(i) * 13.0) * _Zoom;
    vec2 p = vec2(uv.x + uv.y * _Direction, uv.y) * vec2(scale, scale * 0.1);
    p.y += _Time * _Speed * (0.8 + float(i) * 0.15);
    vec2 cell = floor(p);
    float x = hash(cell + float(i));
    vec2 f = fract(p);
    float drop = step(abs(f.x - x), 0.04) * smoothstep(1.0 - _Tail * 10.0, 1.0, 1.0 - f.y) * step(0.5, hash(cell.yx + float(i) * 3.0));
    rain = max(rain, drop);
  }
  vec3 base = c.rgb * mix(1.0, _DarkMultiplier * 0.6, _DarkMode);
  fragColor = vec4(base + _Color.rgb * rain * 0.6 + rain * _LuminanceAdd * 100.0, c.a);
}
