#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# ./run.sh --demo   builds Vantor and shows it finding emulated devices in a
#                   private network lab; nothing reaches this machine's network.
# ./run.sh          opens Vantor on this PC's real network.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)

demo=0
case "${1:-}" in
  --demo) demo=1 ;;
  "") ;;
  -h | --help) sed -n '2,4p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  *) echo "usage: ./run.sh [--demo]" >&2; exit 2 ;;
esac

tools/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset programs -j "$(nproc)"

if [ "$demo" = 0 ]; then exec build/app/vantor; fi

exec tools/isolate.sh tests/lab/lab.sh with --devices 3 --segments 2 -- "$root/tools/demo-in-lab.sh" "$root"
