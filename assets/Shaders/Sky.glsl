// The sky's mesh, in its vertex colours. What is painted in _Horizon shows exactly as the haze, so the world fades
// into the sky under any _Tint. A vertex with alpha 0 is a star. _Dim is the share of _Tint that is only a dimming
// of the whole picture (a panel over the run): the sky's look comes from the tint without it, and is then darkened,
// so that a dimmed white-out keeps its haze and a dimmed day shows no stars.
// _Shade colours the mesh itself, so that a location's sky can stand in a light of its own over the same mesh.

VARYING vec3 vColor;

#ifdef VERTEX
void main() {
    Project(aPosition);
    gl_Position.z = SkyDepth(length(aPosition));

    // No dim at all leaves no tint to undo, and the sky black.
    float dim = max(_Dim, 1e-4);
    vec3 gain = _Tint.rgb * 2.0 / dim;
    float brightness = max(gain.r, max(gain.g, gain.b));
    // A glaring tint whites the sky out into the haze, but for a storm's grey shapes of cloud and range, so that a
    // blizzard's sky is never a blank sheet.
    float whiteOut = smoothstep(1.0, 3.2, brightness);
    // The nearer the haze closes in, the less of those shapes is left: a storm that hides the track fifty metres
    // ahead hides the mountains too.
    float hazeFar = (1.0 - uHazeRamp.y) / max(uHazeRamp.x, 1e-4);
    float closedIn = 1.0 - smoothstep(55.0, 170.0, hazeFar);
    vec3 painted = aColor.rgb * _Shade.rgb;
    vec3 shape = (painted - _Horizon.rgb) * clamp(gain, 0.0, 1.0);
    vec3 storm = mix(shape, vec3(dot(shape, vec3(0.3, 0.5, 0.2))), 0.6 * whiteOut);
    vColor = uHazeColor + storm * (1.0 - whiteOut * (0.72 + 0.26 * closedIn));
    // A warm tint would turn the blue of the sky grey; this keeps it a dusky violet.
    vColor.b += max(min(brightness, 1.0) - gain.b, 0.0) * max(_Horizon.r - painted.r, 0.0) * 1.1;

    float night = smoothstep(0.0, 0.1, brightness) * (1.0 - smoothstep(0.45, 0.7, brightness));
    vColor += (1.0 - aColor.a) * night * 0.8;
    // The haze is dimmed already.
    vColor = uHazeColor + (vColor - uHazeColor) * dim;
}

#else
void main() {
    fragment = vec4(vColor, 1.0);
}
#endif
