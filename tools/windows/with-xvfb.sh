#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Runs COMMAND with a virtual X display of its own (Xvfb, 1024x768 at 96 dpi),
# ended after it:
#   with-xvfb.sh COMMAND [ARGS...]
# Wine's desktop process picks its display driver once, from the environment
# it starts in, and the services' wineboot starts it while with-prefix.sh
# makes the prefix: a display that COMMAND started itself would come too
# late, and every window would go to the null driver, never shown. So this
# goes outside with-prefix.sh:  with-xvfb.sh with-prefix.sh COMMAND
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../tests/windows/until_true.sh
. "$here/../../tests/windows/until_true.sh"
work=$(mktemp -d)
# Xvfb picks a free display number and says which.
Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
cleanup() {
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
if ! until_true 20 test -s "$work/display"; then
  echo "with-xvfb.sh: Xvfb did not start: $(cat "$work/xvfb.log")" >&2
  exit 1
fi
export DISPLAY=:$(head -n 1 "$work/display")
status=0
"$@" || status=$?
exit "$status"
