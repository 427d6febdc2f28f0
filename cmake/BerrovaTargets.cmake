# berrova_library(NAME SOURCES ... [DEPS ...])
# A static library of one subsystem; sources include headers as "subsystem/file.h".
function(berrova_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(berrova_${name} STATIC ${ARG_SOURCES})
  target_include_directories(berrova_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(berrova_${name} PUBLIC berrova_options ${ARG_DEPS})
endfunction()

# berrova_test(NAME SOURCES ... [DEPS ...])
# One GoogleTest executable; every TEST in it becomes a CTest test. The shared test main
# points SDL at its offscreen and silent drivers, so tests never need a display or sound card.
function(berrova_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE berrova_options ${ARG_DEPS} berrova_test_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    BERROVA_DATA_DIR="${BERROVA_SOURCE_DATA_DIR}" BERROVA_ASSETS_DIR="${BERROVA_SOURCE_ASSETS_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
