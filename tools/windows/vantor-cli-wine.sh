#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# vantor-cli.exe under Wine, standing in for the Linux vantor-cli where a test
# runs the program (test_cli_lab_wine): same arguments, standard input, exit
# code. Line ends are given back as "\n": Windows writes "\r\n" to a pipe,
# which is right there and beside the point of these tests.
#   VANTOR_WINDOWS_BIN   the folder with vantor-cli.exe (default: the one
#                        tools/windows/build.sh gathers)
#   WINEPREFIX           the run's Wine prefix (tools/windows/wine-run.sh)
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bin=${VANTOR_WINDOWS_BIN:-$root/build-windows/deploy/Vantor/bin}
# Standard error through a file: all of it is there when this ends.
err=$(mktemp)
trap 'rm -f "$err"' EXIT
"$root/tools/windows/wine-run.sh" "$bin/vantor-cli.exe" "$@" 2>"$err" | tr -d '\r'
status=${PIPESTATUS[0]}
tr -d '\r' <"$err" >&2
# vantor-cli says why whenever it ends with 1 (the network could not
# start); silence means Wine ended before the program ran.
if [ "$status" = 1 ] && [ ! -s "$err" ]; then
  echo "vantor-cli-wine.sh: wine ended with 1 and wrote nothing: vantor-cli.exe did not run" >&2
fi
exit "$status"
