// One colour over the picture; the vertices are already in clip space.

#ifdef VERTEX
void main() {
    gl_Position = vec4(aPosition, 1.0);
}

#else
void main() {
    fragment = vec4(_Color.rgb * _Color.a, _Color.a);
}
#endif
