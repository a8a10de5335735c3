// The track: its atlas times the vertex colour, with blue shade, wind drifts, and a sparkle near the camera.
// The drifts and sparkles are fixed to the world, and repeat after the 256 m at which uOrigin wraps.
//   SPHERE_MAP  the daylight's shares from the shading model's table
//   BUMPS       _BumpMap's wind crust near the camera, its little slopes lit from the sun's side; its tiling is per
//               metre and should fit 256 m a whole number of times

VARYING vec4 vColor;   // a: the haze.
VARYING vec4 vUv;      // zw: the place on the ground, in metres.
#ifdef BUMPS
VARYING vec4 vDetail;  // zw: the sun's way across the ground, times the crust's strength.
#else
VARYING vec2 vDetail;  // The strength of the drifts and of the sparkle; below 0 out of their range.
#endif

#ifdef VERTEX
const vec3 HOLLOW = vec3(0.55, 0.8, 1.25);
const vec2 DETAIL_RANGES = vec2(170.0, 26.0);
const float CRUST_RANGE = 36.0;
const float CRUST_STRENGTH = 0.13;

void main() {
    vec3 position = Position();
    vec3 normal = Normal();
    float haze = Project(position);

    // What the vertex colour darkens turns blue, never grey.
    vec3 color = aColor.rgb * mix(HOLLOW, vec3(1.0), max(aColor.r, max(aColor.g, aColor.b)));
    color = mix(color, vec3(1.0), 0.5 * _TexContribution);
    // Steep about the angle of the ground, so that a small bump shows.
    float sunShare = clamp(dot(normal, uToSun) * 1.7 - 0.12, 0.0, 1.0);
#ifdef SPHERE_MAP
    vec3 daylight = Daylight(normal, sunShare, ToEye(position));
#else
    vec3 daylight = Daylight(normal, sunShare);
#endif
    color *= daylight * _TintColor.rgb + PointLight(position, normal);

    vColor = vec4((color + _AddColor.rgb) * (1.0 - haze), haze);
    vUv = vec4(Tiled(_MainTexTiling), position.xz + uOrigin.xz);
    // On a wall the patterns would be drawn out into streaks.
    float level = smoothstep(0.55, 0.8, normal.y);
    vDetail.xy = vec2(_Drifts, _Sparkle * _TintColor.g) * level * (1.0 - gl_Position.w / DETAIL_RANGES);
#ifdef BUMPS
    // A slope toward the sun is lit more; the crust fades out before its grain would shimmer.
    vDetail.zw = -uToSun.xz * (CRUST_STRENGTH * level * max(1.0 - gl_Position.w / CRUST_RANGE, 0.0));
#endif
}

#else
const vec3 DRIFT_SHADE = vec3(0.17, 0.1, 0.02);
const float SPARKLES_PER_METRE = 4.0;
// Lit crust warms and shaded crust turns blue.
const vec3 CRUST_HUE = vec3(1.0, 0.8, 0.45);

// A rounded wave from 0 to 1 with a period of 1.
vec2 Wave(vec2 phase) {
    vec2 zigzag = abs(fract(phase) * 2.0 - 1.0);
    return zigzag * zigzag * (3.0 - 2.0 * zigzag);
}

// Winding ridges across the slope, each with a short lee side and a long rise, that come and go in patches.
float Drift(vec2 ground) {
    vec2 bend = Wave(vec2(ground.x * 23.0 + ground.y * 5.0, ground.x * 9.0 - ground.y * 7.0) / 256.0);
    float across = fract((ground.y * 36.0 + ground.x * 7.0) / 256.0 + bend.x * 0.3 + bend.y * 0.75);
    return min(across * across * 1.2, (1.0 - across) * 12.0) * (0.25 + 0.75 * bend.y);
}

// Each cell has a diamond at a place of its own, which for most of them lies outside the cell.
float Sparkle(vec2 grid) {
    vec2 cell = floor(grid);
    vec2 chance = fract((cell * vec2(157.0, 389.0) + cell.yx * vec2(773.0, 583.0)) / 1024.0);
    vec2 away = abs(grid - cell - fract(chance * chance.yx * 43.0) * 3.5 - 0.15);
    return max(1.0 - away.x * 10.0 - away.y * 7.0, 0.0);
}

void main() {
    vec2 detail = max(vDetail.xy, 0.0) * vec2(Drift(vUv.zw), Sparkle(vUv.zw * SPARKLES_PER_METRE));
    vec3 color = texture(_MainTex, vUv.xy).rgb * vColor.rgb * (1.0 - DRIFT_SHADE * detail.x);
#ifdef BUMPS
    vec2 slope = texture(_BumpMap, vUv.zw * _BumpMapTiling.xy).rg * 2.0 - 1.0;
    color *= 1.0 + dot(slope, vDetail.zw) * CRUST_HUE;
#endif
    fragment = vec4(color + detail.y + uHazeColor * vColor.a, 1.0);
}
#endif
