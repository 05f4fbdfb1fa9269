// Outlines laid into the picture: the difference from a blur of _Smooth pixels darkens edges
// toward _Color by _Strength.
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _Smooth;
uniform float _Strength;
uniform vec4 _Color;
void main() {
  vec4 c = texture(_MainTex, uv);
  vec2 t = _MainTex_TexelSize.xy * max(_Smooth, 1.0) * 0.5;
  vec3 blur = (texture(_MainTex, uv + vec2(t.x, 0.0)).rgb + texture(_MainTex, uv - vec2(t.x, 0.0)).rgb +
               texture(_MainTex, uv + vec2(0.0, t.y)).rgb + texture(_MainTex, uv - vec2(0.0, t.y)).rgb) * 0.25;
  float edge = clamp(length(c.rgb - blur) * 4.0 * _Strength, 0.0, 1.0);
  fragColor = vec4(mix(c.rgb, _Color.rgb, edge), c.a);
}
