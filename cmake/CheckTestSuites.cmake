# SPDX-License-Identifier: Apache-2.0
# cmake -DPROGRAM=<test program> -DSUITES=<Suite>,<Suite>... -P CheckTestSuites.cmake
# Fails when the program has a test suite that is not among SUITES: the
# suites its ctest entries select (vantor_test, LAB and SUITES), so a case in
# any other suite would run in no entry.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" registered "${SUITES}")
execute_process(COMMAND ${PROGRAM} --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests ended with ${result}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(unregistered)
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.")
    if(NOT CMAKE_MATCH_1 IN_LIST registered)
      list(APPEND unregistered ${CMAKE_MATCH_1})
    endif()
  endif()
endforeach()
if(unregistered)
  list(JOIN unregistered ", " unregistered)
  message(FATAL_ERROR "No ctest entry runs the suites ${unregistered}: name each in the program's "
                      "vantor_test call (LAB with its lab's shape, or SUITES).")
endif()
