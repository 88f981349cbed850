#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Takes the documentation's pictures of every window (docs/screenshots/):
# the real windows under a virtual X server, talking to emulated devices in
# a private network lab, as in ./run.sh --demo.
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
  env QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
  "$root/build/tools/screenshots/vantor-screenshots" "$root/docs/screenshots"
