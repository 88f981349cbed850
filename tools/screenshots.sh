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
tools/install-deps.sh
missing=()
for p in xvfb xauth; do dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p"); done
if [ ${#missing[@]} -gt 0 ]; then apt-get install -y --no-install-recommends "${missing[@]}"; fi
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.ccache}
cmake --preset default >/dev/null
cmake --build --preset screenshots -j "$(nproc)"
mkdir -p docs/screenshots
exec tools/isolate.sh tests/lab/lab.sh with --devices 3 --segments 2 -- \
  "$root/tools/demo-in-lab.sh" "$root" \
  "$root/tools/screenshots/shoot-all.sh" "$root/build/tools/screenshots/vantor-screenshots" "$root/docs/screenshots"
