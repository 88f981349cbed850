#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Runs COMMAND with a Wine prefix of its own, made for this run in a temporary
# folder and removed after it, its Wine processes ended:
#   with-prefix.sh COMMAND [ARGS...]
# Wine makes the sockets and reads the adapters in its server and service
# processes, which stay in the network namespace they were started in: so the
# prefix is made here, in the namespace COMMAND runs in (the lab's PC, or the
# private one of tools/isolate.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/vantor-wine.XXXXXX")
export WINEPREFIX=$work/prefix
cleanup() {
  # Ends the prefix's server and everything it runs, then the folder.
  timeout 30 wineserver -k 2>/dev/null || true
  timeout 30 wineserver -w 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# The first run makes the prefix (a few seconds): on its own, so COMMAND's
# time limits are its own.
# Not on COMMAND's terminal, if it has one: that is COMMAND's to read.
# The desktop process, which picks the display driver once from the
# environment it starts in, is started here, with this script's: a COMMAND
# that shows windows needs its display set before this runs (with-xvfb.sh).
VANTOR_WINE_TIMEOUT=180 "$here/wine-run.sh" wineboot --init </dev/null >/dev/null 2>&1
timeout 60 wineserver -w 2>/dev/null || timeout 30 wineserver -k 2>/dev/null || true
# The server then stays until the cleanup: left to itself it winds down a
# few seconds after each program, and a program started while it does can
# end at once, having run nothing (exit 1, not a word).
wineserver -p
# The services the server keeps (services.exe, rpcss, plugplay, ...) and
# the desktop process are started again here by a console program, with
# nothing of COMMAND's: started by COMMAND's first program they would hold
# its output open for as long as the server stays, and a caller waiting for
# the end of that output (ctest) would wait for ever.
VANTOR_WINE_TIMEOUT=180 "$here/wine-run.sh" cmd /c exit </dev/null >/dev/null 2>&1 || true
"$@"
