# SPDX-License-Identifier: Apache-2.0
# The Windows cross-build (the `windows` preset): Qt's own toolchain file from
# the mingw-w64 Qt SDK, which loads the mingw-w64 one beside it. The SDK is
# named by the cache variable VANTOR_QT_MINGW, else the environment variable of
# that name, else it is the one tools/windows/build.sh unpacks into the build
# folder.
if(NOT VANTOR_QT_MINGW)
  if(DEFINED ENV{VANTOR_QT_MINGW} AND NOT "$ENV{VANTOR_QT_MINGW}" STREQUAL "")
    set(VANTOR_QT_MINGW "$ENV{VANTOR_QT_MINGW}")
  else()
    set(VANTOR_QT_MINGW "${CMAKE_BINARY_DIR}/sdk/qt6-mingw")
  endif()
endif()
set(VANTOR_QT_MINGW "${VANTOR_QT_MINGW}" CACHE PATH "The unpacked Qt SDK for x86_64-w64-mingw32")
# try_compile projects read this file again in folders of their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VANTOR_QT_MINGW)

if(NOT EXISTS "${VANTOR_QT_MINGW}/lib/cmake/Qt6/qt.toolchain.cmake")
  message(FATAL_ERROR "No Qt SDK for mingw-w64 at ${VANTOR_QT_MINGW}: run tools/windows/build.sh, "
                      "or set VANTOR_QT_MINGW to an unpacked one.")
endif()
include("${VANTOR_QT_MINGW}/lib/cmake/Qt6/qt.toolchain.cmake")
