// A broken signal: bands of _Size percent of the height jump sideways by up to _Noise, changing
// _Speed times a second, with the red and blue channels split apart.
uniform sampler2D _MainTex;
uniform float _Time;
uniform float _Noise;
uniform float _Speed;
uniform float _Size;
float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
  float tick = floor(_Time * _Speed);
  float band = floor(uv.y * 100.0 / max(_Size, 0.5));
  float r = hash(vec2(band, tick));
  float shift = r > 0.8 ? (hash(vec2(tick, band + 7.0)) - 0.5) * 2.0 * _Noise : 0.0;
  vec2 p = vec2(uv.x + shift, uv.y);
  fragColor = vec4(texture(_MainTex, p + vec2(shift, 0.0)).r, texture(_MainTex, p).g,
                   texture(_MainTex, p - vec2(shift, 0.0)).b, 1.0);
}
