# SPDX-License-Identifier: Apache-2.0
# Each Windows program's icon, version information and manifest
# (packaging/windows/program.rc.in), and the icon the installer shows.
# Included by WindowsBuild.cmake; the programs get their resources once every
# folder has made its targets.

enable_language(RC)

set(vantor_publisher "Vantor Developers")
# As debian/copyright says it, with the sign Windows shows.
set(vantor_copyright "Copyright © 2026 ${vantor_publisher}")

# One icon file for every program and the installer, drawn from the
# application icon at the sizes Windows asks for (16 to 48 for lists and
# title bars at 100 to 300 %, 256 for Explorer's large views, stored as PNG).
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)
set(vantor_ico ${PROJECT_BINARY_DIR}/windows/vantor.ico)
set(vantor_ico_svg ${PROJECT_SOURCE_DIR}/res/icons/application.svg)
set(vantor_ico_commands)
set(vantor_ico_images)
foreach(size 16 20 24 32 40 48 64 256)
  set(png ${PROJECT_BINARY_DIR}/windows/icon-${size}.png)
  list(APPEND vantor_ico_commands
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${vantor_ico_svg})
  if(size EQUAL 256)
    list(APPEND vantor_ico_images --raw=${png})
  else()
    list(APPEND vantor_ico_images ${png})
  endif()
endforeach()
add_custom_command(OUTPUT ${vantor_ico}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/windows
  ${vantor_ico_commands}
  COMMAND ${ICOTOOL} --create --output=${vantor_ico} ${vantor_ico_images}
  DEPENDS ${vantor_ico_svg}
  VERBATIM)
add_custom_target(vantor_windows_icon ALL DEPENDS ${vantor_ico})

# vantor_windows_resources(TARGET DESCRIPTION [WINDOW]): TARGET's resources,
# with DESCRIPTION as the name Task Manager and Explorer show; WINDOW for the
# program with a window, which draws itself at each monitor's own scale.
function(vantor_windows_resources target description)
  cmake_parse_arguments(PARSE_ARGV 2 arg "WINDOW" "" "")
  set(vantor_rc_name ${target})
  set(vantor_rc_description ${description})
  set(vantor_rc_icon ${vantor_ico})
  set(vantor_rc_dpi "")
  if(arg_WINDOW)
    # What Qt sets at its start anyway; said here, Windows knows it before
    # anything runs, and Qt's own call then quietly changes nothing.
    string(CONCAT vantor_rc_dpi
      "\n      <dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm</dpiAware>"
      "\n      <dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2</dpiAwareness>")
  endif()
  set(dir ${PROJECT_BINARY_DIR}/windows/${target})
  set(vantor_rc_manifest ${dir}/${target}.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.manifest.in ${vantor_rc_manifest} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in ${dir}/${target}.rc @ONLY)
  # A library of its own, so that the C++ compiler's options of the program
  # never reach the resource compiler.
  add_library(${target}_resources OBJECT ${dir}/${target}.rc)
  set_target_properties(${target}_resources PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  # windres reads the icon and the manifest while it compiles the script.
  set_source_files_properties(${dir}/${target}.rc PROPERTIES OBJECT_DEPENDS "${vantor_ico};${vantor_rc_manifest}")
  add_dependencies(${target}_resources vantor_windows_icon)
  target_link_libraries(${target} PRIVATE ${target}_resources)
endfunction()

function(vantor_windows_program_resources)
  vantor_windows_resources(vantor "Vantor" WINDOW)
  vantor_windows_resources(vantor-cli "Vantor command line")
  vantor_windows_resources(vantor-sim "Vantor device emulator")
endfunction()
if(VANTOR_QT)
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL vantor_windows_program_resources)
endif()
