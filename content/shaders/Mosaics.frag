// A mosaic: square blocks of _BlockSize pixels, each of the colour at its centre.
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _BlockSize;
void main() {
  vec2 block = _MainTex_TexelSize.xy * max(_BlockSize, 1.0);
  fragColor = texture(_MainTex, (floor(uv / block) + 0.5) * block);
}
