#!/usr/bin/env bash
# Builds Vantor and runs every test: unit tests, sanitizer builds and the fuzz
# run. The whole suite runs inside a private network namespace.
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

step() { printf '\n==== %s\n' "$*"; }

# Runs ctest in a build tree and adds its counts to the totals.
run_ctest() {
  local dir=$1; shift
  local log
  log=$(mktemp)
  set +e
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure "$@" 2>&1 | tee "$log"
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
    failures+=("ctest in $dir")
    [ -z "$line" ] && failed=$((failed + 1))
  fi
  rm -f "$log"
}

# configure_and_build DIR [cmake options...] [-- targets...]
configure_and_build() {
  local dir=$1; shift
  local options=() targets=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do options+=("$1"); shift; done
  [ $# -gt 0 ] && shift && targets=("$@")
  cmake -S "$root" -B "$dir" -G Ninja -Wno-dev "${options[@]}" >/dev/null
  if [ ${#targets[@]} -gt 0 ]; then
    cmake --build "$dir" -j "$jobs" --target "${targets[@]}"
  else
    cmake --build "$dir" -j "$jobs"
  fi
}

step "Build and unit tests"
configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTOR_QT=ON -DVANTOR_BENCH=ON
run_ctest build

step "AddressSanitizer and UndefinedBehaviorSanitizer"
configure_and_build build-asan -DCMAKE_BUILD_TYPE=Debug -DVANTOR_SANITIZE=address,undefined -DVANTOR_BENCH=OFF -DVANTOR_QT=OFF
run_ctest build-asan

step "ThreadSanitizer: the network runtime"
# Only what the network tests need: a whole second Qt build would double CI time.
configure_and_build build-tsan -DCMAKE_BUILD_TYPE=Debug -DVANTOR_SANITIZE=thread -DVANTOR_BENCH=OFF \
  -- test_net_units test_net_loopback
run_ctest build-tsan -L net

step "Fuzzing the reply path ($fuzz_runs executions)"
configure_and_build build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DVANTOR_FUZZ=ON \
  -DVANTOR_SANITIZE=address,undefined -DVANTOR_QT=OFF -DBUILD_TESTING=OFF -DVANTOR_BENCH=OFF
for target in build-fuzz/fuzz/fuzz_*; do
  name=$(basename "$target")
  corpus=$(mktemp -d)
  cp "fuzz/corpus/${name#fuzz_}"/* "$corpus"/
  set +e
  "$target" -runs="$fuzz_runs" -seed=1 -print_final_stats=1 -max_len=600 "$corpus" >"$corpus.log" 2>&1
  rc=$?
  set -e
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

step "Debian packages: build, lintian, install test"
package_start=$SECONDS
if tools/package-check.sh check; then
  passed=$((passed + 1))
else
  failed=$((failed + 1)); failures+=("package check")
fi
echo "package check took $((SECONDS - package_start)) s"

echo
if [ ${#failures[@]} -ne 0 ]; then
  echo "Failed: ${failures[*]}"
fi
echo "summary: $passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ ${#failures[@]} -eq 0 ]
