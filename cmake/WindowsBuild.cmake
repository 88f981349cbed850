# SPDX-License-Identifier: Apache-2.0
# Settings every target of the Windows cross-build shares.

# What mingw-w64 lacks of the C library the code uses.
add_compile_options("SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/windows/compat.h")
# Windows 10's API (SetThreadDescription, GetAdaptersAddresses' full record).
add_compile_definitions(_WIN32_WINNT=0x0A00 WINVER=0x0A00 WIN32_LEAN_AND_MEAN NOMINMAX UNICODE _UNICODE)
# The mingw runtime goes with the programs as DLLs (tools/windows/build.sh),
# as Qt's own DLLs need it anyway.
