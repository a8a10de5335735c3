// The track: its atlas times the vertex colour, with blue shade and a sparkle near the camera.

VARYING vec4 vColor;  // a: the haze.
VARYING vec4 vUv;     // zw: the place in the grid of sparkles.
VARYING float vSparkle;

#ifdef VERTEX
const vec3 HOLLOW = vec3(0.55, 0.8, 1.25);
const float SPARKLES_PER_METRE = 4.0;
const float SPARKLE_RANGE = 30.0;

void main() {
    vec3 position = Position();
    vec3 normal = Normal();
    float haze = Project(position);

    // What the vertex colour darkens turns blue, never grey.
    vec3 color = aColor.rgb * mix(HOLLOW, vec3(1.0), max(aColor.r, max(aColor.g, aColor.b)));
    color = mix(color, vec3(1.0), 0.5 * _TexContribution);
    // Steep about the angle of the ground, so that a small bump shows.
    float sunShare = clamp(dot(normal, uToSun) * 1.6 - 0.1, 0.0, 1.0);
    color *= Daylight(normal, sunShare) * _TintColor.rgb + PointLight(position, normal);

    vColor = vec4((color + _AddColor.rgb) * (1.0 - haze), haze);
    vUv = vec4(Tiled(_MainTexTiling), (position.xz + uOrigin.xz) * SPARKLES_PER_METRE);
    // On a wall the grid would be drawn out into streaks.
    vSparkle = _Sparkle * _TintColor.g * smoothstep(0.6, 0.8, normal.y) * (1.0 - gl_Position.w / SPARKLE_RANGE);
}

#else
void main() {
    vec3 color = texture(_MainTex, vUv.xy).rgb * vColor.rgb + uHazeColor * vColor.a;

    // Each cell has a diamond at a place of its own, which for most of them lies outside the cell.
    vec2 cell = floor(vUv.zw);
    vec2 chance = fract(cell * vec2(0.1533203125, 0.3798828125) + cell.yx * vec2(0.7548828125, 0.5693359375));
    vec2 away = abs(vUv.zw - cell - fract(chance * chance.yx * 43.0) * 2.5 - 0.1);
    float sparkle = max(1.0 - (away.x + away.y) * 7.0, 0.0) * max(vSparkle, 0.0);
    fragment = vec4(color + sparkle, 1.0);
}
#endif
