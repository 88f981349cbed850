# SPDX-License-Identifier: Apache-2.0
# vantor_test: the one way a test program is made and registered with ctest.
#
# vantor_test(<name> SOURCES <file>...
#   [MAIN plain|qt|widgets]  the main it links (tests/support/): GoogleTest
#                            alone (the default), with a QCoreApplication for
#                            signals and sockets, or with a QApplication on the
#                            offscreen platform
#   [LIBS <library>...]
#   [PROGRAMS <target>...]   programs the test starts, built before it; their
#                            paths are VANTOR_SIM_PATH (vantor-sim),
#                            VANTOR_CLI_PATH (vantor-cli), VANTOR_APP_PATH (vantor)
#   [DEFINITIONS <definition>...]
#   [LABELS <label>...] [TIMEOUT <seconds>]
#   [LAB <Fixture> <shape> [<Fixture> <shape>...]]
#                            each fixture's cases in a network lab of that
#                            shape (tests/lab/VantorLab.cmake): one entry
#                            <name>.<Fixture> each, labelled lab too
#   [SUITES <Suite>...]      each suite's cases outside a lab, one entry each
#   [AGAIN_WITH_ENV <prefix> <environment modification>]
#                            every case once more, named with the prefix
#   [DRIVER])                built only when asked for and registered nowhere:
#                            a script runs it (tools/windows/test.sh)
#
# Without LAB or SUITES every case is an entry of its own. With them, an
# entry <name>.suites_registered fails when the program has a suite that no
# entry selects, so a new fixture cannot go unrun. Every program fails when its
# selection matches no case (support/selected_tests.h).
#
# In the Windows build a program runs whole under Wine, one entry each; sources
# that test what only Linux has stay out (VANTOR_LINUX_ONLY_TEST_SOURCES), and
# lab programs and drivers are not built. The programs built there are the
# target windows_tests (tests/CMakeLists.txt).

# Test sources that exercise what only Linux has, left out of the Windows build:
#   wakeup_latency_test.cpp        the listener's scheduler hint (sched_setattr)
#   output_stream_test.cpp         pipes, SIGPIPE and /dev/full
#   progress_test.cpp              progress on a pseudo-terminal
#   scan_losses_loopback_test.cpp  datagrams the system counts as dropped,
#                                  which Windows does not count
set(VANTOR_LINUX_ONLY_TEST_SOURCES wakeup_latency_test.cpp output_stream_test.cpp progress_test.cpp
                                   scan_losses_loopback_test.cpp)

# Wine sees the build machine's files on drive Z:; a path a test reads at run
# time is written with this in front.
if(WIN32)
  set(VANTOR_TEST_HOST_PATH_PREFIX "Z:")
else()
  set(VANTOR_TEST_HOST_PATH_PREFIX "")
endif()

function(vantor_test name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "DRIVER" "MAIN;TIMEOUT"
                        "SOURCES;LIBS;PROGRAMS;DEFINITIONS;LABELS;LAB;SUITES;AGAIN_WITH_ENV")
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "vantor_test(${name}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT ARG_MAIN)
    set(ARG_MAIN plain)
  endif()
  if(NOT ARG_MAIN MATCHES "^(plain|qt|widgets)$")
    message(FATAL_ERROR "vantor_test(${name}): MAIN is plain, qt or widgets, not ${ARG_MAIN}")
  endif()
  if(WIN32 AND (ARG_LAB OR ARG_SUITES OR ARG_DRIVER))
    return()
  endif()

  set(sources)
  foreach(source IN LISTS ARG_SOURCES)
    get_filename_component(file ${source} NAME)
    if(NOT (WIN32 AND file IN_LIST VANTOR_LINUX_ONLY_TEST_SOURCES))
      list(APPEND sources ${source})
    endif()
  endforeach()
  if(NOT sources)
    return()
  endif()

  if(ARG_DRIVER)
    add_executable(${name} EXCLUDE_FROM_ALL ${sources})
  else()
    add_executable(${name} ${sources})
  endif()
  vantor_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} vantor_${ARG_MAIN}_gtest_main)
  target_compile_definitions(${name} PRIVATE ${ARG_DEFINITIONS})
  foreach(program IN LISTS ARG_PROGRAMS)
    if(program STREQUAL "vantor-sim")
      set(macro VANTOR_SIM_PATH)
    elseif(program STREQUAL "vantor-cli")
      set(macro VANTOR_CLI_PATH)
    elseif(program STREQUAL "vantor")
      set(macro VANTOR_APP_PATH)
    else()
      message(FATAL_ERROR "vantor_test(${name}): no path macro for the program ${program}")
    endif()
    target_compile_definitions(${name} PRIVATE ${macro}="$<TARGET_FILE:${program}>")
    add_dependencies(${name} ${program})
  endforeach()
  if(ARG_DRIVER)
    return()
  endif()

  set(properties LABELS "${ARG_LABELS}")
  if(ARG_MAIN STREQUAL "widgets")
    list(APPEND properties ENVIRONMENT QT_QPA_PLATFORM=offscreen)
    if(NOT DEFINED ARG_TIMEOUT)
      set(ARG_TIMEOUT 60)
    endif()
  endif()
  if(DEFINED ARG_TIMEOUT)
    list(APPEND properties TIMEOUT ${ARG_TIMEOUT})
  endif()

  if(CMAKE_CROSSCOMPILING)
    # Listing the cases would run the program at build time: one entry each.
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ${properties})
    set_property(GLOBAL APPEND PROPERTY VANTOR_WINDOWS_TESTS ${name})
    return()
  endif()

  if(NOT ARG_LAB AND NOT ARG_SUITES)
    gtest_discover_tests(${name} PROPERTIES ${properties} DISCOVERY_TIMEOUT 60)
    if(ARG_AGAIN_WITH_ENV)
      list(POP_FRONT ARG_AGAIN_WITH_ENV prefix)
      gtest_discover_tests(${name} TEST_PREFIX ${prefix} DISCOVERY_TIMEOUT 60
                           PROPERTIES ${properties} ENVIRONMENT_MODIFICATION "${ARG_AGAIN_WITH_ENV}")
    endif()
    return()
  endif()

  set(registered ${ARG_SUITES})
  foreach(suite IN LISTS ARG_SUITES)
    add_test(NAME ${name}.${suite} COMMAND ${name} --gtest_filter=${suite}.*)
    set_tests_properties(${name}.${suite} PROPERTIES ${properties})
  endforeach()
  set(in_lab ${ARG_LAB})
  set(timeout)
  if(DEFINED ARG_TIMEOUT)
    set(timeout TIMEOUT ${ARG_TIMEOUT})
  endif()
  while(ARG_LAB)
    list(POP_FRONT ARG_LAB fixture shape)
    if(NOT shape)
      message(FATAL_ERROR "vantor_test(${name}): LAB ${fixture} has no shape")
    endif()
    vantor_lab_test(NAME ${name}.${fixture} COMMAND ${name} --gtest_filter=${fixture}.* SHAPE ${shape}
                    LABELS ${ARG_LABELS} ${timeout})
    list(APPEND registered ${fixture})
  endwhile()
  list(JOIN registered "," registered)
  add_test(NAME ${name}.suites_registered
           COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${name}> -DSUITES=${registered}
                   -P ${PROJECT_SOURCE_DIR}/cmake/CheckTestSuites.cmake)
  set(labels ${ARG_LABELS})
  if(in_lab)
    list(APPEND labels lab)
  endif()
  set_tests_properties(${name}.suites_registered PROPERTIES LABELS "${labels}" ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endfunction()
