// Rings of _Iteration waves run out from the centre at _Speed, pushing the picture in and out by
// between _Min and _Max percent.
uniform sampler2D _MainTex;
uniform float _Time;
uniform float _Speed;
uniform float _Iteration;
uniform float _Min;
uniform float _Max;
void main() {
  vec2 d = uv - 0.5;
  float r = length(d);
  float wave = sin(r * _Iteration * 6.2832 - _Time * _Speed);
  float amount = mix(_Min, _Max, 0.5 + 0.5 * sin(_Time)) * 0.1;
  fragColor = texture(_MainTex, 0.5 + d * (1.0 + wave * amount));
}
