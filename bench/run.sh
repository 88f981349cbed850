#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds the benchmarks optimised and runs them. Network benchmarks run in the
# lab's private namespaces; nothing here touches the host's interfaces.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.ccache}
cmake --preset release-bench >/dev/null
cmake --build --preset release-bench -j "$(nproc)"
echo "== drain_rate (in a private network namespace)"
tools/isolate.sh build-bench/bench/drain_rate
echo "== list_load (offscreen)"
tools/isolate.sh build-bench/bench/list_load || true
echo "== scan_burst (emulated devices in the lab)"
tools/isolate.sh tests/lab/lab.sh with --devices 1 -- build-bench/bench/scan_burst 2>/dev/null || true
echo "== scan_overflow (answers dropped while the listener is held, asked for again)"
tools/isolate.sh tests/lab/lab.sh with --devices 1 -- build-bench/bench/scan_overflow 2>/dev/null || true
for b in build-bench/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=1 "$@"
done
