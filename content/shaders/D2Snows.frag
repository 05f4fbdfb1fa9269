// Falling snow: _Multiplier layers of flakes drifting by _Direction as they fall at _Speed,
// scaled by _Zoom, in _Color; with _DarkMode the picture darkens to _DarkMultiplier, and every
// flake adds _LuminanceAdd.
uniform sampler2D _MainTex;
uniform float _Time;
uniform vec4 _Color;
uniform float _Speed;
uniform float _Direction;
uniform float _Zoom;
uniform float _DarkMode;
uniform float _DarkMultiplier;
uniform float _Multiplier;
uniform float _LuminanceAdd;
float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
  vec4 c = texture(_MainTex, uv);
  float snow = 0.0;
  int layers = int(clamp(_Multiplier * 0.4, 1.0, 8.0));
  for (int i = 0; i < layers; ++i) {
    float scale = (8.0 + float(i) * 5.0) * _Zoom;
    float fall = _Time * _Speed * 0.05 * (1.0 + float(i) * 0.2);
    vec2 p = (uv + vec2(sin(_Time + float(i)) * 0.02 + fall * _Direction, fall)) * scale;
    vec2 cell = floor(p);
    vec2 centre = vec2(hash(cell + float(i)), hash(cell.yx + float(i) * 7.0));
    float flake = 1.0 - smoothstep(0.03, 0.08, distance(fract(p), centre));
    snow = max(snow, flake * step(0.6, hash(cell * 1.7 + float(i))));
  }
  vec3 base = c.rgb * mix(1.0, _DarkMultiplier * 0.6, _DarkMode);
  fragColor = vec4(base + _Color.rgb * snow * 0.8 + snow * _LuminanceAdd * 100.0, c.a);
}
