// Ripples from _MainTex, which _WaveOffset shifts. It is clear from above and mirrors the sky at a flat angle.

VARYING vec4 vColor;
VARYING vec3 vAdded;
VARYING vec2 vUv;

#ifdef VERTEX
void main() {
    vec3 position = Position();
    float haze = Project(position);
    float grazing = pow(1.0 - min(abs(ToEye(position).y), 1.0), 6.0);
    float sky = mix(0.35 * grazing, 1.0, haze);
    float alpha = mix(_Opacity, 1.0, haze);
    vec3 light = _TintColor.rgb + PointLight(position, vec3(0.0, 1.0, 0.0));
    vColor = vec4(aColor.rgb * light * (1.0 - sky), 1.0) * alpha;
    vAdded = uHazeColor * sky * alpha;
    vUv = Tiled(_MainTexTiling) + _WaveOffset.xy;
}

#else
void main() {
    fragment = vec4(texture(_MainTex, vUv).rgb * vColor.rgb + vAdded, vColor.a);
}
#endif
