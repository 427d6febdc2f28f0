// Entry point of every test program. Tests never need a display or a sound card:
// SDL is pointed at its offscreen video and silent audio drivers unless the
// caller chose others.
#include <cstdlib>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds: SDL's offscreen renderer loads graphics-driver libraries that
// keep small allocations until exit; they are not ours, so the leak check skips
// them. Slow unwinding lets the short stacks of those allocations reach SDL.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2-2.0.so\n"; }
#endif

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
