// A glowing liquid that heaves: _Height is ten times its swell in metres. The crests are brighter.

VARYING vec3 vColor;

#ifdef VERTEX
const float WAVES_PER_METRE = 0.88357;  // A whole number of waves fits into the 256 m after which uOrigin wraps.

void main() {
    vec3 position = Position();
    vec2 phase = (position.xz + uOrigin.xz) * WAVES_PER_METRE + uOrigin.w * vec2(2.0, 1.5);
    float wave = sin(phase.x) * sin(phase.y);
    position.y += wave * _Height * 0.05;
    float haze = Project(position);
    vColor = mix(aColor.rgb * _TintColor.rgb * (1.0 + 0.2 * wave), uHazeColor, haze * haze);
}

#else
void main() {
    fragment = vec4(vColor, 1.0);
}
#endif
