# SPDX-License-Identifier: Apache-2.0
# With VANTOR_CCACHE (the presets turn it on) every build folder, of every
# worktree and preset, compiles through one ccache: the cache folder ccache
# names when the build folder is configured (CCACHE_DIR if set, else its own
# default), with paths taken relative to the source tree and the build
# folder left out of the hash (a debug build's info then names the folder
# that compiled first), so that worktrees and fresh clones share their hits. Fixed here, in the compiler launcher, so no script has to
# export it and a build started without a preset (cmake --build build) or
# with another HOME uses the same cache.
if(VANTOR_CCACHE)
  find_program(VANTOR_CCACHE_PROGRAM ccache REQUIRED)
  execute_process(COMMAND ${VANTOR_CCACHE_PROGRAM} --get-config cache_dir OUTPUT_VARIABLE VANTOR_CCACHE_DIR
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_DIR=${VANTOR_CCACHE_DIR}
                                  CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${VANTOR_CCACHE_PROGRAM})
endif()
