// An old cathode-ray screen: colours shifted by _Offset (in pixels), rows jittered by _NoiseX,
// colour noise _RGBNoise, and a bright scan line rolling down with a tail.
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _Time;
uniform float _NoiseX;
uniform vec4 _Offset;
uniform float _RGBNoise;
uniform float _ScanLineTail;
uniform float _ScanLineSpeed;
float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
  vec2 t = _MainTex_TexelSize.xy;
  float row = floor(uv.y * _MainTex_TexelSize.w);
  vec2 p = uv + vec2((hash(vec2(row, floor(_Time * 30.0))) - 0.5) * _NoiseX * 0.05, 0.0);
  vec3 c = vec3(texture(_MainTex, p + _Offset.xy * t).r, texture(_MainTex, p).g, texture(_MainTex, p - _Offset.xy * t).b);
  c = mix(c, vec3(hash(uv + fract(_Time))), _RGBNoise);
  float scan = fract(uv.y + _Time * _ScanLineSpeed * 0.001);
  float tail = pow(scan, 1.0 / max(_ScanLineTail, 0.01)) * 0.15;
  float lines = 0.9 + 0.1 * sin(uv.y * _MainTex_TexelSize.w * 3.14159);
  fragColor = vec4(c * lines + tail, 1.0);
}
