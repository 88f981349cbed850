#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The Windows programs under Wine (README, "Windows"), each part with a Wine
# prefix of its own (with-prefix.sh), every Wine program under a time limit
# (wine-run.sh), all inside private network namespaces:
#
#   tools/windows/test.sh [identity] [notices] [units] [cli-lab] [console] [gui-lab] [installer]   (default: all)
#
#   identity   what Windows shows of each program and of the installer: version
#              information, manifest, icon (tests/windows/identity_test.py; no Wine)
#   notices    the folder, zip and check of the third-party notices
#              (tests/windows/notices_test.sh; no Wine)
#   units      the protocol, network, CLI and application unit tests,
#              cross-built, by ctest
#   cli-lab    the CLI's lab tests (tests/cli/cli_lab_test.cpp and
#              cli_field_lab_test.cpp) driving vantor-cli.exe against Linux
#              vantor-sim: scan on two segments, ping, link, version, set-ip,
#              --interface, adapters, a plan
#   console    the console paths (tests/windows/console_test.py): output that
#              cannot be written, the password prompt on a pseudo-terminal,
#              Ctrl+C and SIGINT for watch and vantor-sim.exe, vantor-sim.exe
#              in a device namespace answering the Linux vantor-cli
#   gui-lab    vantor.exe under Xvfb in a two-segment lab (tests/windows/gui_lab_test.sh)
#   installer  installs, runs and uninstalls the installer (tests/windows/installer_test.sh)
#
# Needs tools/windows/build.sh --tests --package done, and the Linux build
# (build/, the default preset) with vantor-sim, vantor-cli, test_cli_lab_wine
# and test_cli_field_lab_wine.
# VANTOR_WINDOWS_SCREENSHOT=FILE keeps the main window's picture there.
# Prints one "windows: NAME passed|FAILED" line per part; exits 1 if any failed.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
if [ "${VANTOR_ISOLATED:-}" != 1 ]; then exec tools/isolate.sh "$root/tools/windows/test.sh" "$@"; fi

parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(identity notices units cli-lab console gui-lab installer)

build=$root/build-windows
sdk=${VANTOR_QT_MINGW:-$build/sdk/qt6-mingw}
gcc_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
# Where the test programs find their DLLs: the gathered folder, and Qt's test
# library, which the programs do not ship.
export WINEPATH="Z:$build/deploy/Vantor/bin;Z:$sdk/bin;Z:$gcc_runtime"
export VANTOR_WINDOWS_BIN=$build/deploy/Vantor/bin
with_prefix=$root/tools/windows/with-prefix.sh
lab=$root/tests/lab/lab.sh

identity() {
  "$root/tests/windows/identity_test.py" "$root"
}

notices() {
  "$root/tests/windows/notices_test.sh" "$root"
}

units() {
  "$with_prefix" ctest --test-dir "$build" --output-on-failure --timeout 300 -j 2
}

cli_lab() {
  local test=$root/build/tests/windows/lab/test_cli_lab_wine
  local field=$root/build/tests/windows/lab/test_cli_field_lab_wine
  # Each fixture in the lab of its shape, as its Linux entry runs it
  # (tests/cli/CMakeLists.txt, shapes in tests/lab/VantorLab.cmake).
  "$lab" with --devices 1 -- "$with_prefix" "$test" --gtest_filter='CliInLab.*' &&
    "$lab" with --devices 2 --segments 2 -- "$with_prefix" "$test" --gtest_filter='CliOnTwoSegments.*' &&
    "$lab" with --devices 2 --segments 2 -- "$with_prefix" "$field" --gtest_filter='CliFieldLab.*' &&
    "$lab" with --devices 1 -- "$with_prefix" "$field" --gtest_filter='CliPlanLab.*'
}

console() {
  "$lab" with --devices 2 -- "$with_prefix" python3 "$root/tests/windows/console_test.py" "$root"
}

gui_lab() {
  "$lab" with --devices 2 --segments 2 -- "$root/tools/windows/with-xvfb.sh" "$with_prefix" "$root/tests/windows/gui_lab_test.sh" "$root"
}

installer() {
  "$with_prefix" "$root/tests/windows/installer_test.sh" "$root"
}

failed=0
for part in "${parts[@]}"; do
  case $part in
    identity | notices | units | cli-lab | console | gui-lab | installer) ;;
    *) echo "unknown part: $part (identity, notices, units, cli-lab, console, gui-lab, installer)" >&2; exit 2 ;;
  esac
  start=$SECONDS
  if "${part//-/_}"; then
    echo "windows: $part passed ($((SECONDS - start)) s)"
  else
    echo "windows: $part FAILED ($((SECONDS - start)) s)"
    failed=1
  fi
done
exit "$failed"
