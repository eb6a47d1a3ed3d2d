# The test programs. A folder's CMakeLists.txt adds its test files with one line each:
#
#   velmora_xbase_tests(value_test.cpp ...)      xbase_tests, on every target, run as one process
#   velmora_logic_tests(mask_test.cpp ...)       velmora_logic_tests, native, run as one process
#   velmora_gui_tests(core registry_test.cpp ... [ONLY64 file...])
#                                                velmora_core_tests, Windows; each TEST is a ctest
#                                                entry and runs as a process of its own
#
# Windows programs run through tests/support/run-test (the cross-compiling emulator), which gives
# each one a display and Wine prefix of its own, an empty folder and a watchdog. Files after ONLY64
# hold tests that need what 32-bit programs lack under emulation (child processes, COM controls,
# printing): they are left out of the 32-bit program.
include(GoogleTest)

set(VELMORA_RUNNER ${CMAKE_CURRENT_LIST_DIR}/../tests/support/run-test)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(VELMORA_ARCH win64)
else()
  set(VELMORA_ARCH win32)
endif()
# The runner may wait for a free slot that other checkouts hold, hence ctest's long timeout; the
# runner's own watchdog (VELMORA_TEST_TIMEOUT, in seconds) starts once the test has its slot.
set(VELMORA_TEST_CTEST_TIMEOUT 900)

function(velmora_runner_command out)
  set(${out} ${VELMORA_RUNNER} --arch ${VELMORA_ARCH} --runs ${CMAKE_BINARY_DIR}/test-runs ${ARGN}
    PARENT_SCOPE)
endfunction()

# Properties shared by every test that the runner runs: it holds one slot of the machine's set,
# which ctest's resource spec (tests/support/slots.json) counts within one checkout.
function(velmora_set_runner_properties)
  set_tests_properties(${ARGN} PROPERTIES RESOURCE_GROUPS slots:1
    TIMEOUT ${VELMORA_TEST_CTEST_TIMEOUT} SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
endfunction()

# A GoogleTest program that runs as one process: natively under the sanitizers, on Windows under
# Wine with no display.
# The library is linked whole, and so are the libraries it links (listed after it), as in a program.
function(velmora_whole_program_tests program library)
  if(NOT TARGET ${program})
    add_executable(${program})
    # On Windows, a main that reports as the GUI tests' does (tests/support/report.cpp).
    if(WIN32)
      set(main velmora_test_console_main)
    else()
      set(main GTest::gtest_main)
    endif()
    target_link_libraries(${program} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>"
      ${main} velmora_warnings velmora_third_party)
    string(REPLACE ";" "," below "${VELMORA_WHOLE_BELOW_${library}}")
    if(below)
      set_property(TARGET ${program} PROPERTY LINK_LIBRARY_OVERRIDE "WHOLE_ARCHIVE,${below}")
    endif()
    if(CMAKE_CROSSCOMPILING)
      velmora_runner_command(runner --no-display)
      set_property(TARGET ${program} PROPERTY CROSSCOMPILING_EMULATOR ${runner})
    endif()
    # The width in the name tells the native and Windows runs apart in one summary.
    if(CMAKE_CROSSCOMPILING)
      add_test(NAME ${program}.${VELMORA_ARCH} COMMAND ${program})
      # One process runs many tests: a skipped one must not hide a failed one, so no skip
      # pattern here (GoogleTest's exit code decides).
      set_tests_properties(${program}.${VELMORA_ARCH} PROPERTIES RESOURCE_GROUPS slots:1
        TIMEOUT ${VELMORA_TEST_CTEST_TIMEOUT})
    else()
      add_test(NAME ${program} COMMAND ${program})
      set_tests_properties(${program} PROPERTIES ENVIRONMENT UBSAN_OPTIONS=print_stacktrace=1)
    endif()
  endif()
  target_sources(${program} PRIVATE ${ARGN})
endfunction()

set(VELMORA_WHOLE_BELOW_velmora_logic velmora_xbase)

function(velmora_xbase_tests)
  velmora_whole_program_tests(xbase_tests velmora_xbase ${ARGN})
endfunction()

function(velmora_logic_tests)
  if(NOT WIN32)
    velmora_whole_program_tests(velmora_logic_tests velmora_logic ${ARGN})
  endif()
endfunction()

function(velmora_gui_tests folder)
  if(NOT WIN32)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "ONLY64")
  set(files ${arg_UNPARSED_ARGUMENTS})
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    list(APPEND files ${arg_ONLY64})
  endif()
  set(program velmora_${folder}_tests)
  if(NOT TARGET ${program})
    velmora_runner_command(runner)
    add_executable(${program})
    set_property(TARGET ${program} PROPERTY CROSSCOMPILING_EMULATOR ${runner})
    velmora_link_program(${program} NO_ENTRY)
    target_link_libraries(${program} PRIVATE velmora_test_support velmora_warnings)
  endif()
  target_sources(${program} PRIVATE ${files})
  if(files)
    gtest_add_tests(TARGET ${program} SOURCES ${files} TEST_LIST tests)
    velmora_set_runner_properties(${tests})
    # A test passes only when its program came to the end of the run: one whose program ends in
    # the middle (a form released that ends the process, with exit code 0) fails. The exit code
    # still counts through the runner's report of it.
    set_tests_properties(${tests} PROPERTIES LABELS gui
      PASS_REGULAR_EXPRESSION "\\[==========\\] [0-9]+ tests? from [0-9]+ test suites? ran"
      FAIL_REGULAR_EXPRESSION "\\[  FAILED  \\]|ended with exit code|watchdog:")
  endif()
endfunction()
