// A thermal camera: brightness from blue (cold) through green and yellow to red (hot); _Threshold
// is the brightness that shows yellow.
uniform sampler2D _MainTex;
uniform float _Threshold;
void main() {
  float l = dot(texture(_MainTex, uv).rgb, vec3(0.2126, 0.7152, 0.0722));
  float t = clamp(l * 0.5 / max(_Threshold, 0.01), 0.0, 1.0);
  vec3 cold = vec3(0.0, 0.0, 1.0), mid = vec3(0.0, 1.0, 0.0), warm = vec3(1.0, 1.0, 0.0), hot = vec3(1.0, 0.0, 0.0);
  vec3 c = t < 0.33 ? mix(cold, mid, t / 0.33) : t < 0.66 ? mix(mid, warm, (t - 0.33) / 0.33) : mix(warm, hot, (t - 0.66) / 0.34);
  fragColor = vec4(c, 1.0);
}
