// The options that every program of a sanitized build starts with. ASAN_OPTIONS still overrides each of them.

#ifdef __SANITIZE_ADDRESS__

// intercept_tls_get_addr=0: the software GL driver loads its compiler library at run time, and that library keeps a
// thread-local pointer, so each thread that compiles a shader gets a block of dynamic thread-local storage from
// malloc. To find such a block's bounds, the leak checker of our compiler's runtime guesses: when the block starts 16
// bytes past a page boundary, it takes the 16 bytes before it for a header that glibc stopped writing long ago. This
// glibc writes none, so the checker reads a made-up range, and its tracer dies of a segmentation fault while it scans
// that range at the program's exit. Whether a block lands on such an address depends on what was allocated before it,
// which moves with the working folder, the paths and the binary's layout: one test crashed every time under CTest and
// never by hand. Without the interception the checker does not take those blocks as roots. Only libraries loaded at
// run time have them: the game's own thread-locals are static and are still scanned, so leak checking stays whole for
// the game's code.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

#endif
