// Stands before every program, which is compiled once with VERTEX and once with FRAGMENT defined.
// Space is the world's, moved so that the camera is at the origin. Textures come, and colours leave, multiplied by alpha.
// A software renderer pays for every varying and every fragment instruction: work belongs in the vertex stage.

uniform vec3 uHazeColor;

#ifdef VERTEX
#define VARYING out

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat3x4 aMatrixRows;

uniform mat4 uToClip;
uniform vec4 uEye;     // Toward the eye from p is xyz - p * w.
uniform vec4 uOrigin;  // xyz: the camera's position modulo 256 m. w: game time modulo 200 pi.
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbientLight;
uniform vec2 uHazeRamp;
uniform int uPointLightCount;
uniform vec4 uPointLights[4];  // w: 1 over the range squared.
uniform vec3 uPointLightColors[4];

vec3 Position() {
    return vec4(aPosition, 1.0) * aMatrixRows;
}

// Right under uneven scale too. A vertex without a normal counts as level ground.
vec3 Normal() {
    mat3 rows = mat3(aMatrixRows);
    vec3 scaleSquared = rows[0] * rows[0] + rows[1] * rows[1] + rows[2] * rows[2];
    vec3 normal = (aNormal / max(scaleSquared, 1e-12)) * rows;
    return dot(normal, normal) > 1e-20 ? normalize(normal) : vec3(0.0, 1.0, 0.0);
}

vec3 ToEye(vec3 position) {
    return normalize(uEye.xyz - position * uEye.w);
}

vec2 Tiled(vec4 tiling) {
    return aUv * tiling.xy + tiling.zw;
}

// Places the vertex and answers how much of it the haze hides.
float Project(vec3 position) {
    gl_Position = uToClip * vec4(position, 1.0);
    return smoothstep(0.0, 1.0, gl_Position.w * uHazeRamp.x + uHazeRamp.y);
}

// A gl_Position.z behind the whole world, for the layer of the sky that is modelled at this radius, up to 100.
float SkyDepth(float radius) {
    return gl_Position.w * (1.0 - 2e-7 * (105.0 - radius));
}

vec3 PointLight(vec3 position, vec3 normal) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < uPointLightCount; ++i) {
        vec3 toLight = uPointLights[i].xyz - position;
        float distanceSquared = dot(toLight, toLight) + 1e-4;
        float reach = max(1.0 - distanceSquared * uPointLights[i].w, 0.0);
        float facing = 0.6 + 0.4 * dot(normal, toLight) * inversesqrt(distanceSquared);
        sum += uPointLightColors[i] * (reach * reach * facing);
    }
    return sum;
}

// From the cool light of the sky, which is weaker from below, to the warm one of the sun. Blue comes up first and
// red last, so that half shade on white is blue, not grey.
vec3 Daylight(vec3 normal, float sunShare) {
    vec3 share = sunShare + vec3(-0.1, 0.25, 0.95) * (sunShare * (1.0 - sunShare));
    return mix(uAmbientLight * (0.92 + 0.08 * normal.y), uSunColor, share);
}

#ifdef SPHERE_MAP
// As above, with the shares read from the shading model's table, _SphereMap: across it the sun's share, up it how
// squarely the surface faces the eye.
vec3 Daylight(vec3 normal, float sunShare, vec3 toEye) {
    vec2 size = vec2(textureSize(_SphereMap, 0));
    vec2 place = (vec2(sunShare, abs(dot(normal, toEye))) * (size - 1.0) + 0.5) / size;
    vec3 share = textureLod(_SphereMap, place, 0.0).rgb;
    return mix(uAmbientLight * (0.92 + 0.08 * normal.y), uSunColor, share);
}
#endif

#else
#define VARYING in

out vec4 fragment;
#endif
