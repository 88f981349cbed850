# SPDX-License-Identifier: Apache-2.0
# vantor_lab: reads a lab's description from a test or a benchmark and starts
# programs in its device namespaces. Included by tests/lab and by bench/,
# whichever of them the build has; defined once.
include_guard(GLOBAL)

add_library(vantor_lab STATIC ${CMAKE_CURRENT_LIST_DIR}/lab_env.cpp ${CMAKE_CURRENT_LIST_DIR}/lab_env.h)
target_include_directories(vantor_lab PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(vantor_lab PUBLIC Qt6::Core PRIVATE vantor_protocol)
vantor_warnings(vantor_lab)
