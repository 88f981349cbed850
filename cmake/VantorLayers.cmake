# SPDX-License-Identifier: Apache-2.0
# The layers and which of them each may link (README, "Layout"): a layer
# links only layers below it, so the window's code cannot creep into the
# network layer nor the CLI into the window. vantor_check_layers(), called
# once every folder is read, stops the configure step at a link that breaks
# the order, whichever CMakeLists.txt made it.
set(VANTOR_LAYERS vantor_protocol vantor_net vantor_report vantor_i18n vantor_ui vantor_dialogs vantor_app_core
                  vantor_cli_core vantor_sim_core)
set(VANTOR_LAYER_USES_vantor_protocol "")
set(VANTOR_LAYER_USES_vantor_net vantor_protocol)
set(VANTOR_LAYER_USES_vantor_report vantor_protocol)
set(VANTOR_LAYER_USES_vantor_i18n "")
set(VANTOR_LAYER_USES_vantor_ui "")
set(VANTOR_LAYER_USES_vantor_dialogs vantor_protocol vantor_net vantor_report vantor_ui)
set(VANTOR_LAYER_USES_vantor_app_core vantor_protocol vantor_net vantor_report vantor_ui vantor_dialogs vantor_i18n)
set(VANTOR_LAYER_USES_vantor_cli_core vantor_protocol vantor_net vantor_report)
set(VANTOR_LAYER_USES_vantor_sim_core vantor_protocol vantor_net)

function(vantor_check_layers)
  foreach(layer IN LISTS VANTOR_LAYERS)
    if(NOT TARGET ${layer})
      continue()  # a build without the Qt layers
    endif()
    set(links)
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(more ${layer} ${property})
      if(more)
        list(APPEND links ${more})
      endif()
    endforeach()
    foreach(link IN LISTS links)
      # $<LINK_ONLY:x> and the like, as CMake records a PRIVATE link of a static library.
      string(REGEX REPLACE "^\\$<[A-Z_]+:(.*)>$" "\\1" link "${link}")
      # A layer's own parts (Qt's resource objects) and libraries that are no layer pass.
      if(NOT link IN_LIST VANTOR_LAYERS OR link IN_LIST VANTOR_LAYER_USES_${layer})
        continue()
      endif()
      message(FATAL_ERROR "${layer} links ${link}, which is not a layer below it (cmake/VantorLayers.cmake; "
                          "README, \"Layout\"). Move the code it needs down, or the caller up.")
    endforeach()
  endforeach()
endfunction()

# A layer can lean on one above it through a header alone, with no link to
# show it (report/ included net/ so for years). This reads every source of
# each layer's folder and stops at an #include of a folder whose layer it
# may not use. Run as a test (cmake -P cmake/VantorLayerIncludes.cmake), so
# that an edit does not make every build configure again.
set(VANTOR_LAYER_FOLDER_vantor_protocol protocol)
set(VANTOR_LAYER_FOLDER_vantor_net net)
set(VANTOR_LAYER_FOLDER_vantor_report report)
set(VANTOR_LAYER_FOLDER_vantor_i18n i18n)
set(VANTOR_LAYER_FOLDER_vantor_ui ui)
set(VANTOR_LAYER_FOLDER_vantor_dialogs dialogs)
set(VANTOR_LAYER_FOLDER_vantor_app_core app)
set(VANTOR_LAYER_FOLDER_vantor_cli_core cli)
set(VANTOR_LAYER_FOLDER_vantor_sim_core sim)

function(vantor_check_layer_includes root)
  set(faults)
  foreach(layer IN LISTS VANTOR_LAYERS)
    set(folder ${VANTOR_LAYER_FOLDER_${layer}})
    set(allowed ${folder})
    foreach(used IN LISTS VANTOR_LAYER_USES_${layer})
      list(APPEND allowed ${VANTOR_LAYER_FOLDER_${used}})
    endforeach()
    file(GLOB_RECURSE sources RELATIVE "${root}" "${root}/${folder}/*.h" "${root}/${folder}/*.cpp")
    foreach(source IN LISTS sources)
      file(STRINGS "${root}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[a-z0-9_]+/")
      foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[^\"]*\"([a-z0-9_]+)/.*$" "\\1" target_folder "${line}")
        foreach(other IN LISTS VANTOR_LAYERS)
          if(target_folder STREQUAL VANTOR_LAYER_FOLDER_${other} AND NOT target_folder IN_LIST allowed)
            list(APPEND faults "${source}: ${line} (${folder}/ may use: ${allowed})")
          endif()
        endforeach()
      endforeach()
    endforeach()
  endforeach()
  if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "includes of a layer above (cmake/VantorLayers.cmake; README, \"Layout\"):\n  ${text}\n"
                        "Move the code it needs down, or the caller up.")
  endif()
  message(STATUS "every layer includes only its own folder and the layers below it")
endfunction()
