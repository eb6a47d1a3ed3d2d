# Warnings are errors in our own targets; third-party sources keep their own flags.
add_library(velmora_warnings INTERFACE)
target_compile_options(velmora_warnings INTERFACE
  -Wall -Wextra -Werror -Wno-missing-field-initializers -Wshadow=local -Wnon-virtual-dtor)
