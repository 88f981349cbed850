# SPDX-License-Identifier: Apache-2.0
# VANTOR_SANITIZE: sanitizers compiled into every target of the build, e.g.
# "address,undefined" or "thread". Debian's Qt and system libraries are not
# instrumented; what their frames report is suppressed in tools/sanitizers/,
# the CMake presets hand those files to the tests.
if(VANTOR_SANITIZE)
  # A finding ends the test that caused it, so no report scrolls past unseen.
  add_compile_options(-fsanitize=${VANTOR_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${VANTOR_SANITIZE})
endif()
