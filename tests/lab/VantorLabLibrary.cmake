# SPDX-License-Identifier: Apache-2.0
# vantor_lab: the toolkit of tests and benchmarks inside the lab: the lab's
# description, programs in its device namespaces, emulators with a fleet and
# their logs, a program's run and result. Included by tests/lab and by bench/,
# whichever of them the build has; defined once. The emulators it starts are
# this build's vantor-sim.
include_guard(GLOBAL)

add_library(vantor_lab STATIC
  ${CMAKE_CURRENT_LIST_DIR}/lab_env.cpp ${CMAKE_CURRENT_LIST_DIR}/lab_env.h
  ${CMAKE_CURRENT_LIST_DIR}/lab_sims.cpp ${CMAKE_CURRENT_LIST_DIR}/lab_sims.h
  ${CMAKE_CURRENT_LIST_DIR}/lab_run.cpp ${CMAKE_CURRENT_LIST_DIR}/lab_run.h
  ${CMAKE_CURRENT_LIST_DIR}/lab_fixture.h)
target_include_directories(vantor_lab PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(vantor_lab PUBLIC Qt6::Core PRIVATE vantor_protocol)
target_compile_definitions(vantor_lab PRIVATE VANTOR_SIM_PATH="$<TARGET_FILE:vantor-sim>")
add_dependencies(vantor_lab vantor-sim)
vantor_warnings(vantor_lab)
