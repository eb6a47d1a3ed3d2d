# Header-only {fmt} and Boost come from the host's packages, but the host's include folder must
# never be on a cross compiler's path: link just those two folders into the build tree.
set(VELMORA_THIRD_PARTY_INCLUDE ${CMAKE_BINARY_DIR}/_third_party/include)
file(MAKE_DIRECTORY ${VELMORA_THIRD_PARTY_INCLUDE})
foreach(dir boost fmt)
  if(NOT EXISTS ${VELMORA_THIRD_PARTY_INCLUDE}/${dir})
    if(NOT EXISTS /usr/include/${dir})
      message(FATAL_ERROR "/usr/include/${dir} is missing: run 'make setup'")
    endif()
    file(CREATE_LINK /usr/include/${dir} ${VELMORA_THIRD_PARTY_INCLUDE}/${dir} SYMBOLIC)
  endif()
endforeach()

add_library(velmora_third_party INTERFACE)
target_include_directories(velmora_third_party SYSTEM INTERFACE
  $<BUILD_INTERFACE:${VELMORA_THIRD_PARTY_INCLUDE}>)
target_compile_definitions(velmora_third_party INTERFACE FMT_HEADER_ONLY)

if(VELMORA_TESTS OR VELMORA_BENCH)
  # GoogleTest builds from Debian's sources for every target.
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/_googletest EXCLUDE_FROM_ALL)
  # The packaged sources define no namespaced names; the tests link the names of the package.
  if(NOT TARGET GTest::gtest_main)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
endif()
