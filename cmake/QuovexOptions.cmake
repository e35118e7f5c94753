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

# libFuzzer targets: only with clang; each fuzz target links -fsanitize=fuzzer itself.
if(QUOVEX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QUOVEX_FUZZ needs clang (configure with CXX=clang++ CC=clang)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
