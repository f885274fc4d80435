// Mesa's software rasteriser allocates from the shader code it generates at run time and keeps
// a few of those blocks for the life of the process (about 200 bytes per window, also in a bare
// SDL + EGL program). Frames in generated code name no library, so they cannot be suppressed
// one by one: in a sanitizer build the drawing tests check memory errors but not leaks.
// Linked into every test program that opens a window.

extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
