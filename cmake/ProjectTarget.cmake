# Project code is built with every warning on; the presets and CI also make them errors
# (GAME_WARNINGS_AS_ERRORS), so a plain configure with another compiler still builds.
# Third-party headers come in as system headers.
function(game_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Woverloaded-virtual -Wimplicit-fallthrough
    # Tuning structs are written with designated initialisers that name only what differs.
    -Wno-missing-field-initializers
    # g++ 12 reports string concatenation at -O3 as overlapping copies (GCC bug 105329).
    -Wno-restrict)
  if(GAME_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# game_library(NAME SOURCES... DEPS...): one folder, one library target.
function(game_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  game_warnings(${name})
endfunction()

# game_test(NAME SOURCES... DEPS...): a GoogleTest executable registered with CTest.
function(game_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  game_warnings(${name})
  include(GoogleTest)
  # Parameters show in a test's name through its name generator, not as raw bytes.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 300)
endfunction()
