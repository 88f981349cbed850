#!/usr/bin/env bash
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
cmake -S . -B build -G Ninja -Wno-dev -DVANTOR_QT=ON >/dev/null
targets=(vantor-cli vantor-sim)
cmake --build build --target help | grep -q '^vantor:' && targets+=(vantor)
cmake --build build -j "$(nproc)" --target "${targets[@]}"

if [ "$demo" = 0 ]; then
  if [ -x build/app/vantor ]; then exec build/app/vantor; fi
  echo "The desktop window is not built yet. Try the demo (./run.sh --demo), or" >&2
  echo "build/cli/vantor-cli on a network where the devices are (it broadcasts there)." >&2
  exit 1
fi

exec tools/isolate.sh tests/lab/lab.sh with --devices 3 --segments 2 -- "$root/tools/demo-in-lab.sh" "$root"
