# Fails when a file under SOURCE_DIR (a src/ tree) includes a header of a folder that lies above
# its own. Run by the tests Layers.* (cmake -DSOURCE_DIR=... -P cmake/CheckLayers.cmake).
#
# The folders bottom up; each may include its own headers and those of the folders before it.
# play, tutorial and content build one library: content is its upper half, and the lessons sit
# between the core and the content.
set(BERROVA_LAYERS engine sdk definitions stage_data profile services hud play tutorial content lobby scene app)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers: pass -DSOURCE_DIR=<the src folder>")
endif()

file(REAL_PATH "${SOURCE_DIR}" SOURCE_DIR BASE_DIRECTORY "$ENV{PWD}")
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(SORT files)
set(problems "")
foreach(file IN LISTS files)
  string(REGEX MATCH "^[^/]+" folder "${file}")
  list(FIND BERROVA_LAYERS "${folder}" own)
  if(own EQUAL -1)
    string(APPEND problems "\n  ${file}: folder ${folder} has no place in the layer order")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
    string(REGEX MATCH "^[^/]+" target "${header}")
    list(FIND BERROVA_LAYERS "${target}" theirs)
    if(theirs GREATER own)
      string(APPEND problems "\n  ${file} includes ${header}: ${folder} lies below ${target}")
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Calls go only downwards; these includes go up:${problems}\n"
                      "Reach a higher owner through an interface bound in scene/ (as play/outside_calls.h).")
endif()
list(LENGTH files count)
message(STATUS "CheckLayers: ${count} files, every include goes down")
