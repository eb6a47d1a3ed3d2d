# make install PREFIX=dir: the 64-bit library, its CMake package, the public headers and the
# sample application. An application then needs only find_package(Velmora).
include(CMakePackageConfigHelpers)
set(VELMORA_PACKAGE_DIR lib/cmake/Velmora)

set(exported velmora velmora_logic velmora_xbase velmora_entry velmora_resources
  velmora_warnings velmora_third_party)
foreach(target IN LISTS exported)
  string(REGEX REPLACE "^velmora_" "" name ${target})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
endforeach()

install(TARGETS ${exported} EXPORT VelmoraTargets
  ARCHIVE DESTINATION lib
  OBJECTS DESTINATION lib/velmora-objects)
install(EXPORT VelmoraTargets NAMESPACE Velmora:: DESTINATION ${VELMORA_PACKAGE_DIR})

# The include folders are made even while empty: an imported target may not name a missing one.
install(DIRECTORY DESTINATION include)
foreach(dir src/xbase/include src/velmora/include)
  if(EXISTS ${PROJECT_SOURCE_DIR}/${dir})
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir}/ DESTINATION include)
  endif()
endforeach()
# The headers of the folders, which the public headers may reach through velmora_logic.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/velmora/ DESTINATION include/velmora-internal
  FILES_MATCHING PATTERN "*.hpp" PATTERN "include" EXCLUDE)

write_basic_package_version_file(${CMAKE_BINARY_DIR}/VelmoraConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES
  ${CMAKE_CURRENT_LIST_DIR}/VelmoraConfig.cmake
  ${CMAKE_BINARY_DIR}/VelmoraConfigVersion.cmake
  ${CMAKE_CURRENT_LIST_DIR}/Velmora.cmake
  ${CMAKE_CURRENT_LIST_DIR}/mingw-x86_64.cmake
  ${CMAKE_CURRENT_LIST_DIR}/mingw-i686.cmake
  DESTINATION ${VELMORA_PACKAGE_DIR})

# The sample application is defined in app/, by the time this file is read. make run finds it
# through sample-program.txt.
if(TARGET velmora-sample)
  install(TARGETS velmora-sample RUNTIME DESTINATION bin)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/sample-program.txt CONTENT $<TARGET_FILE:velmora-sample>)
endif()
