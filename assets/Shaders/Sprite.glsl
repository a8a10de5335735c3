// Unlit and see-through: _MainTex times the vertex colour and _TintColor, thinning out in the haze.
//   CELESTIAL  it lies among the layers of the sky, behind the mountains, and knows no haze

VARYING vec4 vColor;
VARYING vec2 vUv;

#ifdef VERTEX
void main() {
    float haze = Project(Position());
#ifdef CELESTIAL
    haze = 0.0;
    gl_Position.z = SkyDepth(86.0);
#endif
    vec4 color = aColor * _TintColor;
    vColor = vec4(color.rgb, 1.0) * (clamp(color.a, 0.0, 1.0) * (1.0 - haze));
    vUv = Tiled(_MainTexTiling);
}

#else
void main() {
    fragment = texture(_MainTex, vUv) * vColor;
}
#endif
