#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Runs one Windows program under Wine, for ctest and the Windows test scripts:
#   wine-run.sh PROGRAM.exe [ARGS...]
# The caller gives the Wine prefix (WINEPREFIX, made for its run); this adds
# the time limit (VANTOR_WINE_TIMEOUT seconds, 300 unless set) and keeps Wine
# from offering to install .NET or Gecko. It refuses to run where a default
# route leads off the machine: Wine programs here run in private namespaces.
set -euo pipefail
if [ -z "${WINEPREFIX:-}" ]; then
  echo "wine-run.sh: set WINEPREFIX to a prefix made for this run" >&2
  exit 2
fi
# A default route through a tun device that no program holds (it has no
# carrier) leads nowhere: a test makes one to see the emulator refuse a
# network that has a default route. Any other default route may lead off.
leads_off() {
  local dev link
  while read -r dev; do
    [ -n "$dev" ] || return 0
    link=$(ip -d link show dev "$dev" 2>/dev/null) || return 0
    grep -q 'NO-CARRIER' <<<"$link" && grep -q 'tun type tun' <<<"$link" || return 0
  done < <({ ip route show default; ip -6 route show default; } 2>/dev/null | sed -E 's/.* dev ([^ ]+).*/\1/; t; s/.*//')
  return 1
}
if leads_off; then
  echo "wine-run.sh: this network namespace has a default route; run inside tools/isolate.sh or the lab" >&2
  exit 2
fi
export WINEDLLOVERRIDES=mscoree,mshtml=
export WINEDEBUG=${WINEDEBUG:--all}
# On a terminal the program stays in the terminal's foreground process group
# (timeout makes a group of its own otherwise): its keys reach it, and
# Wine's console may read the terminal and set its modes.
foreground=()
if [ -t 0 ]; then foreground=(--foreground); fi
# timeout passes on an interrupt (Ctrl+C on the terminal) and kills the
# program if it has not ended this long after: a Wine program winds down
# through its server, and on a loaded machine (load 12) one was killed
# 10 s after Ctrl+C, exit 137, while still ending.
exec timeout "${foreground[@]}" --kill-after=30 "${VANTOR_WINE_TIMEOUT:-300}" wine "$@"
