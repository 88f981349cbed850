# SPDX-License-Identifier: Apache-2.0
# Settings every target of the Windows cross-build shares.

# What mingw-w64 lacks of the C library the code uses.
# Only for C++: the resource compiler knows no such option.
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/windows/compat.h>")
# Windows 10 and later, with the headers' full API for it; windows.h without
# its rarely used parts and its min/max macros, which clash with std::min.
add_compile_definitions(_WIN32_WINNT=0x0A00 WINVER=0x0A00 WIN32_LEAN_AND_MEAN NOMINMAX UNICODE _UNICODE)

# Icons, version information and manifests of the programs.
include(WindowsResources)
