// Bleach bypass: the picture blended with its own grey by an overlay, _Scale sets the contrast
// and _Color tints the grey.
uniform sampler2D _MainTex;
uniform float _Scale;
uniform vec4 _Color;
void main() {
  vec4 c = texture(_MainTex, uv);
  float l = dot(c.rgb, vec3(0.2126, 0.7152, 0.0722));
  vec3 grey = vec3(l) + _Color.rgb * _Color.a;
  vec3 low = 2.0 * c.rgb * grey;
  vec3 high = 1.0 - 2.0 * (1.0 - c.rgb) * (1.0 - grey);
  vec3 overlay = mix(low, high, step(0.5, grey));
  float k = clamp((l - 0.45) * _Scale * 5.0, 0.0, 1.0);
  fragColor = vec4(mix(c.rgb, overlay, k * 0.5 + 0.5), c.a);
}
