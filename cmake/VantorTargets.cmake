# SPDX-License-Identifier: Apache-2.0
# Warnings every target of ours is built with; clean builds are kept clean.
function(vantor_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
                                           -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)
endfunction()

# A GoogleTest executable. QT gives it a main with a QCoreApplication, for
# tests that wait on signals or sockets.
function(vantor_gtest_exe name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  vantor_warnings(${name})
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} vantor_qt_gtest_main GTest::gtest Qt6::Test)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  endif()
endfunction()

# The same, with its cases listed one by one in ctest.
function(vantor_gtest name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(ARG_QT)
    vantor_gtest_exe(${name} QT SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS})
  else()
    vantor_gtest_exe(${name} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS})
  endif()
  if(CMAKE_CROSSCOMPILING)
    # Listing the cases would run the program at build time: one test each.
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  else()
    gtest_discover_tests(${name} PROPERTIES LABELS "${ARG_LABELS}" DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
