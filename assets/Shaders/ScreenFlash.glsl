// One colour over the picture. The corners of any quad centred on its origin become the corners of the screen.

#ifdef VERTEX
void main() {
    gl_Position = vec4(sign(aPosition.xy), 0.0, 1.0);
}

#else
void main() {
    fragment = vec4(_TintColor.rgb * _TintColor.a, _TintColor.a);
}
#endif
