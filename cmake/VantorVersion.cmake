# SPDX-License-Identifier: Apache-2.0
# The version every program and window shows, from project(): one generated
# header, vantor/version.h, reached by linking vantor_version.
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${PROJECT_BINARY_DIR}/generated/vantor/version.h @ONLY)
add_library(vantor_version INTERFACE)
target_include_directories(vantor_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
