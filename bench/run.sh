#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds the benchmarks optimised and runs them. Network benchmarks run in the
# lab's private namespaces; nothing here touches the host's interfaces. Every
# benchmark runs; one that fails or crashes is named at the end, and the
# script then ends with 1.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release-bench >/dev/null
cmake --build --preset release-bench -j "$(nproc)"

failed=()
# bench TITLE QUIET COMMAND...: runs one benchmark. QUIET=1 keeps its standard
# error (the emulators' chatter) out of sight unless it fails.
bench() {
  local title=$1 quiet=$2 rc=0; shift 2
  echo "== $title"
  if [ "$quiet" = 1 ]; then
    local err
    err=$(mktemp)
    "$@" 2>"$err" || rc=$?
    [ "$rc" -eq 0 ] || tail -n 40 "$err" >&2
    rm -f "$err"
  else
    "$@" || rc=$?
  fi
  if [ "$rc" -ne 0 ]; then
    echo "$title FAILED (exit $rc)" >&2
    failed+=("$title")
  fi
}

bench "drain_rate (in a private network namespace)" 0 tools/isolate.sh build-bench/bench/drain_rate
bench "list_load (offscreen)" 0 tools/isolate.sh build-bench/bench/list_load
bench "scan_burst (emulated devices in the lab)" 1 \
  tools/isolate.sh tests/lab/lab.sh with --devices 1 -- build-bench/bench/scan_burst
bench "scan_overflow (answers dropped while the listener is held, asked for again)" 1 \
  tools/isolate.sh tests/lab/lab.sh with --devices 1 -- build-bench/bench/scan_overflow
for b in build-bench/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  bench "$(basename "$b")" 0 "$b" --benchmark_min_time=1 "$@"
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "Failed: ${failed[*]}" >&2
  exit 1
fi
