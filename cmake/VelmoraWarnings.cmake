# Warnings are errors in our own targets; third-party sources keep their own flags.
option(VELMORA_WERROR "Treat warnings as errors" ON)
add_library(velmora_warnings INTERFACE)
target_compile_options(velmora_warnings INTERFACE
  -Wall -Wextra $<$<BOOL:${VELMORA_WERROR}>:-Werror> -Wno-missing-field-initializers
  -Wnon-virtual-dtor
  # clang (the fuzzing build) spells the local-shadowing warning differently.
  $<IF:$<CXX_COMPILER_ID:Clang>,-Wshadow-uncaptured-local,-Wshadow=local>)
# GCC 12 at -O2 and above reports impossible sizes inside std::string concatenation
# ("specified bound ... exceeds maximum object size", "pointer overflow"): known false
# positives of its inliner. The native build runs the tests under AddressSanitizer instead.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(velmora_warnings INTERFACE -Wno-stringop-overflow -Wno-restrict
    -Wno-array-bounds)
endif()
