# Warnings and sanitizers applied to every target of the project.
add_library(berrova_options INTERFACE)
target_compile_options(berrova_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual
  -Wnull-dereference -Wimplicit-fallthrough
  $<$<BOOL:${BERROVA_WERROR}>:-Werror>)
if(BERROVA_SANITIZE)
  # GCC 12 reports false "maybe uninitialized" warnings inside the standard library when the
  # sanitizers instrument it (std::regex, std::function); they are not ours to fix. Clang has no
  # such warning.
  target_compile_options(berrova_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
  target_link_options(berrova_options INTERFACE -fsanitize=address,undefined)
endif()
if(BERROVA_FUZZ)
  # Every library is instrumented for libFuzzer's coverage and checked by the sanitizers; the
  # fuzz targets themselves link libFuzzer's main (tests/fuzz).
  target_compile_options(berrova_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(berrova_options INTERFACE -fsanitize=address,undefined)
endif()
