# velmora_embed(<target> <file> <symbol>): compiles the bytes of a file into the target as
# `extern const unsigned char <symbol>[]` and `extern const std::size_t <symbol>_size`.
function(velmora_embed target file symbol)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/embedded/${symbol}.cpp)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  file(READ ${file} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  file(CONFIGURE OUTPUT ${out} CONTENT
"#include <cstddef>
extern const unsigned char ${symbol}[] = {${bytes}0x00};
extern const std::size_t ${symbol}_size = ${size};
")
  target_sources(${target} PRIVATE ${out})
endfunction()
