# What an application's CMakeLists.txt calls. The same file serves the source tree and an installed
# copy (find_package(Velmora)); both know the libraries by their Velmora:: names.
#
#   velmora_add_executable(name sources...)   a GUI program whose app_main() is its main function

if(TARGET velmora_entry AND NOT TARGET Velmora::entry)
  add_library(Velmora::entry ALIAS velmora_entry)
  add_library(Velmora::resources ALIAS velmora_resources)
endif()

# The files of these libraries register their functions in static tables that nothing else
# refers to, so a plain archive link would drop them: they are linked whole. The libraries also
# reach a program through each other's plain link, which the override makes whole as well.
set(VELMORA_WHOLE_LIBRARIES Velmora::velmora Velmora::logic Velmora::xbase)
if(TARGET velmora)
  list(APPEND VELMORA_WHOLE_LIBRARIES velmora velmora_logic velmora_xbase)
endif()

# Links the toolkit into a program: the whole libraries, the resources (icons, the manifest that
# asks for themed common controls) and, unless NO_ENTRY, the start-up that supplies WinMain.
# Test programs have their own main and use NO_ENTRY.
function(velmora_link_program target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NO_ENTRY" "" "")
  string(REPLACE ";" "," whole "${VELMORA_WHOLE_LIBRARIES}")
  if(arg_NO_ENTRY)
    target_link_libraries(${target} PRIVATE Velmora::velmora Velmora::resources)
  else()
    target_link_libraries(${target} PRIVATE Velmora::entry Velmora::velmora Velmora::resources)
  endif()
  set_property(TARGET ${target} APPEND PROPERTY LINK_LIBRARY_OVERRIDE "WHOLE_ARCHIVE,${whole}")
endfunction()

function(velmora_add_executable name)
  add_executable(${name} WIN32 ${ARGN})
  velmora_link_program(${name})
endfunction()
