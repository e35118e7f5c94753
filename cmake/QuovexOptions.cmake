# Compiler settings shared by every target of the project.

# Our own code is compiled with every common warning; third-party headers come in
# as SYSTEM includes. Warnings become errors only in the project's own builds
# (scripts/test, CI), so that a packager's build with another compiler or
# optimisation level is not stopped by a warning we have not met yet.
option(QUOVEX_WERROR "Treat compiler warnings in Quovex's own code as errors" OFF)

# GCC 12 and later, optimising at -O3 (Release), report a false -Wrestrict
# inside std::string when a literal is prepended to a temporary string
# ("x" + std::string(...)): the inlined insert(0, ...) looks like an
# overlapping copy. The warning is off there so that Release builds stay clean.
set(QUOVEX_GCC_FALSE_POSITIVES "")
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
  set(QUOVEX_GCC_FALSE_POSITIVES -Wno-restrict)
endif()

function(quovex_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic ${QUOVEX_GCC_FALSE_POSITIVES})
  if(QUOVEX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(QUOVEX_SANITIZE)
  string(REPLACE ";" "," _quovex_sanitizers "${QUOVEX_SANITIZE}")
  add_compile_options(-fsanitize=${_quovex_sanitizers} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${_quovex_sanitizers})
endif()

# libFuzzer targets: only with clang. Every target is built with AddressSanitizer
# and UndefinedBehaviorSanitizer (already there when QUOVEX_SANITIZE names them);
# the coverage the fuzzer steers by is added only to the parsers' libraries and
# the fuzz targets (quovex_fuzz_coverage), so that the same build also runs the
# GUI and the other tests at a sanitizer build's speed. Each fuzz target links
# -fsanitize=fuzzer itself.
if(QUOVEX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QUOVEX_FUZZ needs clang (configure with CXX=clang++ CC=clang)")
  endif()
  if(NOT "address" IN_LIST QUOVEX_SANITIZE OR NOT "undefined" IN_LIST QUOVEX_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
  endif()
endif()

function(quovex_fuzz_coverage target)
  if(QUOVEX_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# The test suites' own code may be compiled at another optimisation level than
# the program (the test command builds it at -O0: the program is measured and
# shipped optimised, the tests only need to compile fast), and with the headers
# every suite includes precompiled.
set(QUOVEX_TEST_OPTIMIZATION "" CACHE STRING "Optimisation flag for the test suites' own code, e.g. -O0; empty: the build type's")
option(QUOVEX_TEST_PCH "Precompile the headers that every test suite includes" OFF)

function(quovex_test_compile_options target)
  if(QUOVEX_TEST_OPTIMIZATION)
    target_compile_options(${target} PRIVATE ${QUOVEX_TEST_OPTIMIZATION})
  endif()
  if(QUOVEX_TEST_PCH)
    target_precompile_headers(${target} PRIVATE
      <gtest/gtest.h> <gmock/gmock.h>
      <algorithm> <chrono> <filesystem> <functional> <map> <memory> <string> <string_view> <vector>
      ${ARGN})
  endif()
endfunction()
