# The installed Velmora package. An application's CMakeLists.txt:
#   find_package(Velmora REQUIRED)
#   velmora_add_executable(app main.cpp)
# configured with the toolchain file installed beside this one (mingw-x86_64.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/VelmoraTargets.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Velmora.cmake)
