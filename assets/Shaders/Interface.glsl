// Flat pictures and text: _MainTex times the vertex colour and _Color, plus _Additive.
//   STAND_IN  while there is no _MainTex, _Compressed shows in its place
//   FILL      only what lies below v = _Height shows

VARYING vec4 vColor;
VARYING vec2 vUv;
#ifdef STAND_IN
VARYING vec2 vStandInUv;
#endif
#ifdef FILL
VARYING float vAboveLevel;
#endif

#ifdef VERTEX
void main() {
    Project(Position());
    vec4 color = aColor * _Color;
    vColor = vec4(color.rgb, 1.0) * clamp(color.a, 0.0, 1.0);
    vUv = Tiled(_MainTexTiling);
#ifdef STAND_IN
    vStandInUv = Tiled(_CompressedTiling);
#endif
#ifdef FILL
    vAboveLevel = aUv.y - _Height;
#endif
}

#else
// The smaller copy of a picture is taken only when it is shown at half its size or less, so that it stays sharp.
const float SHARPER = -0.5;

void main() {
    vec4 picture = texture(_MainTex, vUv, SHARPER);
#ifdef STAND_IN
    vec4 standIn = texture(_Compressed, vStandInUv, SHARPER);
    picture = textureSize(_MainTex, 0).x > 1 ? picture : standIn;
#endif
    fragment = picture * vColor;
    fragment.rgb += _Additive.rgb * fragment.a;
#ifdef FILL
    fragment *= step(vAboveLevel, 0.0);
#endif
}
#endif
