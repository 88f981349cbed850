#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The Windows folder carries a notice for everything of others in it, and the
# check that build.sh runs fails, naming the file, when one is missing:
#   tests/windows/notices_test.sh ROOT
set -euo pipefail
root=$1
check=$root/tools/windows/notices.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "notices_test: $*" >&2; exit 1; }

cp -r "$root/build-windows/deploy/Vantor" "$work/ok"
"$check" check "$work/ok" || fail "the gathered folder lacks a notice (above)"
unzip -l "$root"/build-windows/Vantor-*-windows-x64.zip | grep -q 'Vantor/notices/Qt.txt' ||
  fail "the zip carries no notices"
grep -q "GNU LESSER GENERAL PUBLIC LICENSE" "$work/ok/notices/LGPL-3.txt" || fail "LGPL-3.txt is not the LGPL"
grep -q "snapshot.debian.org/package/qt6-base/" "$work/ok/notices/README.txt" || fail "no offer of Qt's source"

# expect_refused NAME WHAT: the check fails and its message names WHAT.
expect_refused() {
  local said
  if said=$("$check" check "$work/$1" 2>&1); then fail "$1: the check passed"; fi
  grep -qF -- "$2" <<<"$said" || fail "$1: the check did not name $2: $said"
}
cp -r "$work/ok" "$work/new-dll"
cp "$work/ok/bin/libwinpthread-1.dll" "$work/new-dll/bin/libextra-1.dll"
expect_refused new-dll "bin/libextra-1.dll is shipped without a notice"
cp -r "$work/ok" "$work/plugin"
cp "$work/ok/bin/platforms/qwindows.dll" "$work/plugin/bin/platforms/qoffscreen.dll"
expect_refused plugin "bin/platforms/qoffscreen.dll"
cp -r "$work/ok" "$work/lost-notice"
rm "$work/lost-notice/notices/Qt.txt"
expect_refused lost-notice "bin/Qt6Core.dll needs notices/Qt.txt"
echo "notices_test: passed"
