# Warnings and sanitizers applied to every target of the project.
add_library(berrova_options INTERFACE)
target_compile_options(berrova_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual
  -Wnull-dereference -Wimplicit-fallthrough
  $<$<BOOL:${BERROVA_WERROR}>:-Werror>)
if(BERROVA_SANITIZE)
  target_compile_options(berrova_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(berrova_options INTERFACE -fsanitize=address,undefined)
endif()
