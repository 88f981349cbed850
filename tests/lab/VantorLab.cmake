# SPDX-License-Identifier: Apache-2.0
# vantor_lab_test(NAME name COMMAND program [args...]
#                 [DEVICES n] [SEGMENTS 1|2] [PC_DHCP] [LAB_ARGS args...]
#                 [LABELS labels...] [TIMEOUT seconds])
#
# Registers a test that runs `program` inside a fresh network lab (lab.sh
# with): in the lab's PC namespace, with VANTOR_LAB_* describing the lab.
# `program` may be an executable target. Each run gets a lab of its own under
# a unique name, so these tests may run in parallel. Without root the test is
# reported as skipped (exit 77). Labels: `lab` and those given.

set_property(GLOBAL PROPERTY VANTOR_LAB_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/lab.sh")

function(vantor_lab_test)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "PC_DHCP" "NAME;DEVICES;SEGMENTS;TIMEOUT" "COMMAND;LAB_ARGS;LABELS")
  if(NOT ARG_NAME OR NOT ARG_COMMAND)
    message(FATAL_ERROR "vantor_lab_test needs NAME and COMMAND")
  endif()
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "vantor_lab_test(${ARG_NAME}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  get_property(script GLOBAL PROPERTY VANTOR_LAB_SCRIPT)

  set(lab_args)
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
