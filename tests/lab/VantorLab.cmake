# SPDX-License-Identifier: Apache-2.0
# vantor_lab_test(NAME name COMMAND program [args...]
#                 [SHAPE shape | [DEVICES n] [SEGMENTS 1|2] [PC_DHCP]] [LAB_ARGS args...]
#                 [LABELS labels...] [TIMEOUT seconds])
#
# Registers a test that runs `program` inside a fresh network lab (lab.sh
# with): in the lab's PC namespace, with VANTOR_LAB_* describing the lab.
# `program` may be an executable target. Each run gets a lab of its own under
# a unique name, so these tests may run in parallel. Without root the test is
# reported as skipped (exit 77). Labels: `lab` and those given.
# GoogleTest programs are registered through vantor_test (LAB), which names a
# shape from the table below for each fixture; the fixture checks it got that
# lab (lab/lab_fixture.h, whose Shape constants match these).

set_property(GLOBAL PROPERTY VANTOR_LAB_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/lab.sh")

# The labs the tests run in: shape, then what lab.sh builds for it. A lab
# takes about a second to build; a new shape is one more to build per run.
set(VANTOR_LAB_SHAPES
  one_device                   "--devices 1"
  one_device_dhcp              "--devices 1 --pc-dhcp"
  three_devices                "--devices 3"
  two_segments                 "--devices 2 --segments 2"
  three_devices_two_segments   "--devices 3 --segments 2"
  four_devices_two_segments    "--devices 4 --segments 2")

# vantor_lab_shape_args(shape out): lab.sh's arguments for a shape.
function(vantor_lab_shape_args shape out)
  set(table ${VANTOR_LAB_SHAPES})
  while(table)
    list(POP_FRONT table name arguments)
    if(name STREQUAL shape)
      separate_arguments(arguments UNIX_COMMAND "${arguments}")
      set(${out} ${arguments} PARENT_SCOPE)
      return()
    endif()
  endwhile()
  message(FATAL_ERROR "no lab shape ${shape} (tests/lab/VantorLab.cmake)")
endfunction()

function(vantor_lab_test)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "PC_DHCP" "NAME;DEVICES;SEGMENTS;SHAPE;TIMEOUT" "COMMAND;LAB_ARGS;LABELS")
  if(NOT ARG_NAME OR NOT ARG_COMMAND)
    message(FATAL_ERROR "vantor_lab_test needs NAME and COMMAND")
  endif()
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "vantor_lab_test(${ARG_NAME}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  get_property(script GLOBAL PROPERTY VANTOR_LAB_SCRIPT)

  set(lab_args)
  if(ARG_SHAPE)
    vantor_lab_shape_args(${ARG_SHAPE} lab_args)
  endif()
  if(DEFINED ARG_DEVICES)
    list(APPEND lab_args --devices ${ARG_DEVICES})
  endif()
  if(DEFINED ARG_SEGMENTS)
    list(APPEND lab_args --segments ${ARG_SEGMENTS})
  endif()
  if(ARG_PC_DHCP)
    list(APPEND lab_args --pc-dhcp)
  endif()
  list(APPEND lab_args ${ARG_LAB_ARGS})

  # add_test resolves a target name only in the first word, which is lab.sh.
  list(POP_FRONT ARG_COMMAND program)
  if(TARGET ${program})
    set(program $<TARGET_FILE:${program}>)
  endif()

  # A lab takes about a second to build and tear down; the rest is the test's.
  if(NOT DEFINED ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()

  add_test(NAME ${ARG_NAME} COMMAND ${script} with ${lab_args} -- ${program} ${ARG_COMMAND})
  set_tests_properties(${ARG_NAME} PROPERTIES
    SKIP_RETURN_CODE 77
    LABELS "lab;${ARG_LABELS}"
    TIMEOUT ${ARG_TIMEOUT})
endfunction()
