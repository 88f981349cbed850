#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Takes the documentation's pictures of every window (docs/screenshots/):
# the real windows under a virtual X server, talking to emulated devices in
# a private network lab, as in ./run.sh --demo; the main window and the set
# address dialog also in German, in Chinese and at 200 % scale
# (tools/screenshots/shoot-all.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
# Installs what tools/debian-packages.txt lists; nothing else here installs.
tools/install-deps.sh
for program in xvfb-run xauth; do
  command -v "$program" >/dev/null || {
    echo "$program is missing: tools/debian-packages.txt must list its package for tools/install-deps.sh." >&2
    exit 1
  }
done
cmake --preset default >/dev/null
cmake --build --preset screenshots -j "$(nproc)"
mkdir -p docs/screenshots
exec tools/isolate.sh tests/lab/lab.sh with --devices 3 --segments 2 -- \
  "$root/tools/demo-in-lab.sh" "$root" \
  "$root/tools/screenshots/shoot-all.sh" "$root/build/tools/screenshots/vantor-screenshots" "$root/docs/screenshots"
