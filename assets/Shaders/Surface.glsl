// Solid things, coloured by their vertices.
//   TEXTURED  times _MainTex                     GLINT  a highlight of the sun
//   BLOOD     _BloodTex laid over it             RIM    a light edge
//   SWEEP     a band of _ShineValue, which       UNLIT     no daylight, and it shows further through the haze
//             _ShineTex's offset moves across    TRUE_HUE  lit in grey, so that no weather, cave or night changes
//                                                          its colour; only the dim behind a menu, in the tint's
//                                                          alpha, darkens it
//   SPHERE_MAP  the daylight's shares from the            BUMPS  a slow weathering of light and dark across the
//               shading model's table                            world, in _BumpMap's blue, so that copies of a
//                                                                model standing apart differ a little

VARYING vec3 vColor;
#ifdef TEXTURED
VARYING vec2 vUv;
VARYING vec3 vAdded;
#endif
#ifdef BLOOD
VARYING vec2 vBloodUv;
#endif
#ifdef SWEEP
VARYING vec2 vSweep;  // How far from the band's middle, and the band's strength.
#endif

#ifdef VERTEX
const vec3 FRESH_SNOW = vec3(0.96, 0.98, 1.0);
const vec3 RIM_COLOR = vec3(0.2, 0.24, 0.28);
const vec3 LUMA = vec3(0.299, 0.587, 0.114);
const float TRUE_HUE_LEAST_LIGHT = 0.75;
const float WEATHERING = 0.16;

void main() {
    vec3 position = Position();
    vec3 normal = Normal();
    float haze = Project(position);
    vec3 color = aColor.rgb;
    vec3 added = vec3(0.0);

#ifdef UNLIT
    color *= _TintColor.rgb;
    haze *= haze;
#else
#ifdef SNOW_COVER
    color = mix(color, FRESH_SNOW, _TexContribution * smoothstep(0.1, 0.7, normal.y));
#endif
    float sunShare = clamp(dot(normal, uToSun) * 1.15 + 0.2, 0.0, 1.0);
#ifdef SPHERE_MAP
    vec3 daylight = Daylight(normal, sunShare, ToEye(position));
#else
    vec3 daylight = Daylight(normal, sunShare);
#endif
#ifdef BUMPS
    vec2 ground = (position.xz + uOrigin.xz) * _BumpMapTiling.xy;
    daylight *= 1.0 + WEATHERING * (textureLod(_BumpMap, ground, 0.0).b - 0.5);
#endif
    vec3 light = daylight * _TintColor.rgb + PointLight(position, normal);
#ifdef TRUE_HUE
    // The tint's alpha carries the dim behind a menu, which no weather takes away.
    light = vec3(max(dot(light, LUMA), TRUE_HUE_LEAST_LIGHT) * _TintColor.a);
#endif
    color *= light;
#endif

#ifdef GLINT
    float glint = max(dot(normal, normalize(uToSun + ToEye(position))), 0.0);
    added += uSunColor * (0.3 * pow(glint, 24.0)) + aColor.rgb * 0.08;
#endif
#ifdef RIM
    float grazing = 1.0 - abs(dot(normal, ToEye(position)));
    added += RIM_COLOR * (grazing * grazing * grazing * (0.7 + 0.3 * normal.y));
#endif
    added = mix(added * _TintColor.rgb + _AddColor.rgb, uHazeColor, haze);

#ifdef TEXTURED
    vUv = Tiled(_MainTexTiling);
    vColor = color * (1.0 - haze);
    vAdded = added;
#else
    vColor = color * (1.0 - haze) + added;
#endif
#ifdef BLOOD
    vBloodUv = Tiled(_BloodTexTiling);
#endif
#ifdef SWEEP
    vec3 fromPivot = vec4(aPosition, 0.0) * aMatrixRows;
    vSweep = vec2((fromPivot.x + fromPivot.y) * 2.5 + mix(3.5, -3.5, _ShineTexTiling.z), _ShineValue * (1.0 - haze));
#endif
}

#else
void main() {
    vec3 color = vColor;
#ifdef TEXTURED
    vec3 paint = texture(_MainTex, vUv).rgb;
#ifdef BLOOD
    vec4 blood = texture(_BloodTex, vBloodUv);
    paint = paint * (1.0 - blood.a) + blood.rgb;
#endif
    color = color * paint + vAdded;
#endif
#ifdef SWEEP
    color += max(1.0 - abs(vSweep.x), 0.0) * vSweep.y;
#endif
    fragment = vec4(color, 1.0);
}
#endif
