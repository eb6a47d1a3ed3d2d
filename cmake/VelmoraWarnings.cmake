# Warnings are errors in our own targets; third-party sources keep their own flags.
option(VELMORA_WERROR "Treat warnings as errors" ON)
add_library(velmora_warnings INTERFACE)
target_compile_options(velmora_warnings INTERFACE
  -Wall -Wextra $<$<BOOL:${VELMORA_WERROR}>:-Werror> -Wno-missing-field-initializers
  -Wnon-virtual-dtor
  # clang (the fuzzing build) spells the local-shadowing warning differently.
  $<IF:$<CXX_COMPILER_ID:Clang>,-Wshadow-uncaptured-local,-Wshadow=local>)
