#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds the Windows programs, zip and installer of the current commit (HEAD
# when it starts; what is not committed is not in it) twice,
# from two clones at different paths, with different umasks, time zones and
# locales, and compares every file byte for byte:
#   tools/windows/reproducible-check.sh
# Uses the Qt SDK as build.sh finds it. Each clone compiles every object
# itself (below), so it takes about twice a Windows build from nothing.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/vantor-repro.XXXXXX")
# Kept when the builds differ, for diffoscope or cmp.
keep=0
trap '[ "$keep" = 1 ] || rm -rf "$work"' EXIT
tarball=${VANTOR_QT_MINGW_TARBALL:-$root/../shared/qt6-mingw/qt6.4.2-mingw-w64-x86_64.tar.xz}
# Both clones check out this commit, even when another is made while the
# first builds: the date of a later one would differ on its own.
commit=$(git -C "$root" rev-parse HEAD)

# build_in DIR UMASK TZ LANG: a clone of the commit in DIR, built and packed there.
# Without the compiler cache: every worktree's build shares it, ignoring where
# an object was compiled, so a hit would hand both clones the same object
# compiled at a third path and hide a path the compiler wrote into it.
build_in() {
  git clone -q --no-checkout "$root" "$1"
  git -C "$1" checkout -q --detach "$commit"
  (
    cd "$1"
    umask "$2"
    CCACHE_DISABLE=1 TZ=$3 LANG=$4 LC_ALL=$4 VANTOR_QT_MINGW_TARBALL=$tarball \
      tools/windows/build.sh --package >"$1.log" 2>&1
  ) || { echo "the build in $1 failed; its log: $1.log" >&2; tail -20 "$1.log" >&2; exit 1; }
}
# sums DIR: the checksum of every file the build hands out, by its path.
sums() {
  (cd "$1/build-windows" && find deploy -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum &&
    sha256sum Vantor-*-windows-x64.zip Vantor-Setup-*.exe)
}

build_in "$work/a" 022 UTC C.UTF-8
build_in "$work/second/clone-b" 002 Asia/Shanghai de_DE.UTF-8
sums "$work/a" >"$work/a.sums"
sums "$work/second/clone-b" >"$work/b.sums"
if diff "$work/a.sums" "$work/b.sums"; then
  echo "reproducible: commit $commit, $(wc -l <"$work/a.sums") files identical, among them:"
  grep -E 'vantor(-cli|-sim)?\.exe|\.zip|Setup' "$work/a.sums"
else
  keep=1
  echo "not reproducible: the files above differ; both builds stay in $work" >&2
  exit 1
fi
