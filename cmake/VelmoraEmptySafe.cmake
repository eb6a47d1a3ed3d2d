# CMake refuses a library without sources, and the toolkit's libraries are filled folder by folder.
# A library that no folder has given a source yet gets one empty file from the build tree, so that
# the tree configures and links at every stage of its growth.
function(velmora_give_empty_targets_a_source)
  foreach(target IN LISTS ARGN)
    if(NOT TARGET ${target})
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    if(sources)
      continue()
    endif()
    set(file ${CMAKE_BINARY_DIR}/_empty/${target}.cpp)
    file(CONFIGURE OUTPUT ${file} CONTENT "// ${target} has no sources yet.\n")
    target_sources(${target} PRIVATE ${file})
  endforeach()
endfunction()
