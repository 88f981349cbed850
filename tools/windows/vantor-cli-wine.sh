#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# vantor-cli.exe under Wine, standing in for the Linux vantor-cli where a test
# runs the program (test_cli_lab_wine): same arguments, standard input, exit
# code. Line ends are given back as "\n": Windows writes "\r\n" to a pipe,
# which is right there and beside the point of these tests. Each line is
# passed on as it comes, and a SIGTERM or SIGINT ends the program too (not
# only this script), as a test that stops `watch` expects of vantor-cli.
#   VANTOR_WINDOWS_BIN   the folder with vantor-cli.exe (default: the one
#                        tools/windows/build.sh gathers)
#   WINEPREFIX           the run's Wine prefix (tools/windows/wine-run.sh)
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bin=${VANTOR_WINDOWS_BIN:-$root/build-windows/deploy/Vantor/bin}
# Standard error through a file: all of it is there when this ends.
err=$(mktemp)
trap 'rm -f "$err"' EXIT
# In the background, so that a signal reaches the trap below while it runs;
# standard input named, or a background job would read /dev/null.
"$root/tools/windows/wine-run.sh" "$bin/vantor-cli.exe" "$@" <&0 2>"$err" > >(stdbuf -oL tr -d '\r') &
pid=$!
trap 'kill -TERM "$pid" 2>/dev/null' TERM INT
status=0
wait "$pid" || status=$?
# A signal ends the wait early: the program's own end is its status.
while kill -0 "$pid" 2>/dev/null; do wait "$pid" && status=0 || status=$?; done
# The line filter's last lines, before this ends.
wait
tr -d '\r' <"$err" >&2
# vantor-cli says why whenever it ends with 1 (the network could not
# start); silence means Wine ended before the program ran.
if [ "$status" = 1 ] && [ ! -s "$err" ]; then
  echo "vantor-cli-wine.sh: wine ended with 1 and wrote nothing: vantor-cli.exe did not run" >&2
fi
exit "$status"
