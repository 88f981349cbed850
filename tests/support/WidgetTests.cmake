# SPDX-License-Identifier: Apache-2.0
# Widget tests: GoogleTest programs with a QApplication on the offscreen
# platform (support/widget_test_main.cpp).

# vantor_widget_test_exe(name SOURCES ... LIBS ...)
# The program alone, for tests that register their runs themselves.
function(vantor_widget_test_exe name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  vantor_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} vantor_widget_gtest_main Qt6::Test GTest::gtest)
endfunction()

# vantor_widget_discover(name LABELS ... [TIMEOUT s] [TEST_PREFIX p] [ENVIRONMENT_MODIFICATION ...])
# Lists the program's cases one by one in ctest, run offscreen.
function(vantor_widget_discover name)
  cmake_parse_arguments(ARG "" "TIMEOUT;TEST_PREFIX" "LABELS;ENVIRONMENT_MODIFICATION" ${ARGN})
  if(NOT DEFINED ARG_TIMEOUT)
    set(ARG_TIMEOUT 60)
  endif()
  set(properties LABELS "${ARG_LABELS}" ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT ${ARG_TIMEOUT})
  if(ARG_ENVIRONMENT_MODIFICATION)
    list(APPEND properties ENVIRONMENT_MODIFICATION "${ARG_ENVIRONMENT_MODIFICATION}")
  endif()
  gtest_discover_tests(${name} TEST_PREFIX "${ARG_TEST_PREFIX}" PROPERTIES ${properties} DISCOVERY_TIMEOUT 60)
endfunction()

# vantor_widget_test(name SOURCES ... LIBS ... LABELS ... [TIMEOUT s])
function(vantor_widget_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  vantor_widget_test_exe(${name} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS})
  if(DEFINED ARG_TIMEOUT)
    vantor_widget_discover(${name} LABELS ${ARG_LABELS} TIMEOUT ${ARG_TIMEOUT})
  else()
    vantor_widget_discover(${name} LABELS ${ARG_LABELS})
  endif()
endfunction()
