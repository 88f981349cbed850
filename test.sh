#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds Vantor and runs every test, stage by stage (README, "Tests"): the
# unit and end-to-end tests, all of them again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the network runtime's and the CLI's under
# ThreadSanitizer, and the fuzz run. The whole suite runs inside a private
# network namespace. Builds come from the CMake presets and reuse ccache
# (cmake/Ccache.cmake). A stage that fails, its build included, counts as a
# failure and the run goes on: the summary and the stage times always come.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)

if [ "${VANTOR_ISOLATED:-}" != 1 ]; then
  tools/install-deps.sh
  # The install test's Debian root comes from the package archive: made
  # before the suite leaves the network. Without it that stage fails, not the run.
  tools/package-check.sh prepare || echo "Could not make the Debian root for the package check." >&2
  exec tools/isolate.sh "$root/test.sh" "$@"
fi

jobs=$(nproc)
fuzz_runs=${VANTOR_FUZZ_RUNS:-10000000}
passed=0
failed=0
failures=()
timings=()

# Every build folder compiles through ccache's own cache, kept between runs.
ccache --zero-stats >/dev/null

# run_stage TITLE COMMAND...: runs one stage and notes how long it took. The
# stage counts its tests itself; a stage that ends in failure (a build that
# breaks) is one failure more, and the next stage runs all the same.
run_stage() {
  local title=$1; shift
  printf '\n==== %s\n' "$title"
  local start=$SECONDS rc=0
  "$@" || rc=$?
  if [ "$rc" -ne 0 ]; then
    echo "$title: ended with $rc"
    failed=$((failed + 1)); failures+=("$title")
  fi
  local took=$((SECONDS - start))
  local line
  line=$(printf '%3dm%02ds  %s' $((took / 60)) $((took % 60)) "$title")
  timings+=("$line")
  printf -- '---- %s\n' "$line"
}

# build PRESET: configures and builds what the preset names. The stages run
# where errexit does not apply (run_stage), so every step says how it went.
build() {
  cmake --preset "$1" >/dev/null && cmake --build --preset "$1" -j "$jobs"
}

# run_ctest PRESET: runs the preset's tests and adds their counts to the totals.
run_ctest() {
  local preset=$1
  local log
  log=$(mktemp)
  set +e
  ctest --preset "$preset" -j "$jobs" 2>&1 | tee "$log"
  local rc=${PIPESTATUS[0]}
  set -e
  local line
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1 || true)
  if [ -n "$line" ]; then
    local f t
    f=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")
    t=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<<"$line")
    passed=$((passed + t - f)); failed=$((failed + f))
  fi
  if [ "$rc" -ne 0 ]; then
    failures+=("ctest --preset $preset")
    [ -z "$line" ] && failed=$((failed + 1))
  fi
  rm -f "$log"
}

unit_and_e2e() { build default && run_ctest default; }
# Every test, the Qt layers and the programs the end-to-end tests start
# included; tools/sanitizers/ holds what Debian's uninstrumented Qt reports.
address_sanitizer() { build asan && run_ctest asan; }
# Only the threaded parts: the network runtime, and the CLI that drives it.
thread_sanitizer() { build tsan && run_ctest tsan; }
# The portable network layer that the Windows build extends, built and
# tested on Linux so it cannot rot here.
portable_network() { build portable && run_ctest portable; }

# The Windows programs, cross-built with mingw-w64 and run under Wine
# (tools/windows/): their unit tests, the CLI's lab tests, the window in the
# lab and the installer. Only where the Qt SDK for Windows is: beside the
# repository in ../shared/qt6-mingw, or named by VANTOR_QT_MINGW (unpacked)
# or VANTOR_QT_MINGW_TARBALL.
windows_sdk_tarball=${VANTOR_QT_MINGW_TARBALL:-$root/../shared/qt6-mingw/qt6.4.2-mingw-w64-x86_64.tar.xz}
windows() {
  if [ -z "${VANTOR_QT_MINGW:-}" ] && [ ! -f "$windows_sdk_tarball" ]; then
    echo "Not run: no Qt SDK for Windows ($windows_sdk_tarball is missing and VANTOR_QT_MINGW is not set)."
    echo "tools/windows/build-qt.sh makes one (about 45 minutes); see README, Windows."
    return
  fi
  local log rc
  log=$(mktemp)
  set +e
  VANTOR_QT_MINGW_TARBALL=$windows_sdk_tarball VANTOR_JOBS=$jobs tools/windows/build.sh --tests --package &&
    cmake --build build -j "$jobs" --target test_cli_lab_wine test_cli_field_lab_wine vantor-sim vantor-cli &&
    tools/windows/test.sh 2>&1 | tee "$log"
  rc=$?
  set -e
  local ok bad
  ok=$(grep -c '^windows: .* passed' "$log" || true)
  bad=$(grep -c '^windows: .* FAILED' "$log" || true)
  passed=$((passed + ok)); failed=$((failed + bad))
  if [ "$rc" -ne 0 ]; then
    failures+=("Windows under Wine")
    [ "$bad" -gt 0 ] || failed=$((failed + 1))
  fi
  rm -f "$log"
}

fuzz() {
  build fuzz || return
  local target
  for target in build-fuzz/fuzz/fuzz_*; do
    local name corpus rc
    name=$(basename "$target")
    corpus=$(mktemp -d)
    rc=0
    cp "fuzz/corpus/${name#fuzz_}"/* "$corpus"/ &&
      "$target" -runs="$fuzz_runs" -seed=1 -print_final_stats=1 -max_len=600 "$corpus" >"$corpus.log" 2>&1 || rc=$?
    grep -E '^Done [0-9]+ runs|stat::number_of_executed_units' "$corpus.log" || true
    if [ "$rc" -eq 0 ]; then
      passed=$((passed + 1))
      echo "$name: no findings"
    else
      failed=$((failed + 1)); failures+=("$name")
      tail -n 40 "$corpus.log"
    fi
    rm -rf "$corpus" "$corpus.log"
  done
}

package_check() {
  if tools/package-check.sh check; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1)); failures+=("package check")
  fi
}

suite_start=$SECONDS
run_stage "Build, unit and end-to-end tests" unit_and_e2e
run_stage "AddressSanitizer and UndefinedBehaviorSanitizer: every test" address_sanitizer
run_stage "ThreadSanitizer: the network runtime and the CLI" thread_sanitizer
run_stage "The portable network layer, under ThreadSanitizer" portable_network
run_stage "Fuzzing what reads a datagram ($fuzz_runs executions per target)" fuzz
run_stage "Windows: cross-build, unit and lab tests under Wine, installer" windows
run_stage "Debian packages: build, lintian, install test" package_check

echo
echo "Stage times:"
printf '%s\n' "${timings[@]}"
total=$((SECONDS - suite_start))
printf '%3dm%02ds  in all\n' $((total / 60)) $((total % 60))
ccache --show-stats | grep -E '^(Cacheable calls|  Hits|  Misses)' || true
echo
if [ ${#failures[@]} -ne 0 ]; then
  echo "Failed: ${failures[*]}"
fi
echo "summary: $passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ ${#failures[@]} -eq 0 ]
