# SPDX-License-Identifier: Apache-2.0
# cmake -P cmake/VantorLayerIncludes.cmake: fails when a layer's folder
# includes a header of a layer it may not use (cmake/VantorLayers.cmake).
cmake_minimum_required(VERSION 3.25)
get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
include("${CMAKE_CURRENT_LIST_DIR}/VantorLayers.cmake")
vantor_check_layer_includes("${root}")
