#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Packs a gathered Vantor folder (tools/windows/build.sh) as the zip and the
# installer of a version, the installer showing the programs' icon:
#   tools/windows/pack.sh FOLDER VERSION OUTDIR ICON
# gives OUTDIR/Vantor-VERSION-windows-x64.zip and OUTDIR/Vantor-Setup-VERSION.exe.
# The installer test packs a changed copy under an older version with it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
if [ $# -ne 4 ]; then
  echo "usage: tools/windows/pack.sh FOLDER VERSION OUTDIR ICON" >&2
  exit 2
fi
folder=$(cd "$1" && pwd)
version=$2
out=$(cd "$3" && pwd)
icon=$(readlink -f "$4")

rm -f "$out/Vantor-$version-windows-x64.zip" "$out/Vantor-Setup-$version.exe"
# Packed from a copy, so that the folder itself stays as it was: the same
# folder packs to the same bytes, with every file dated from the commit
# (SOURCE_DATE_EPOCH, as build.sh sets it), one set of modes (Windows keeps
# none, but a zip does, from the umask), the zip's entries in one order, its
# times in UTC, and no owner fields.
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 0)}
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
name=$(basename "$folder")
cp -r "$folder" "$stage/$name"
copy=$stage/$name
find "$copy" -type d -exec chmod 755 {} +
find "$copy" -type f -exec chmod 644 {} +
# The uninstaller removes exactly the files the installer put down, then
# their folders, deepest first.
{
  (cd "$copy" && find . -type f | LC_ALL=C sort) | sed 's|^\./||; s|/|\\|g; s|.*|  Delete "$INSTDIR\\&"|'
  (cd "$copy" && find . -mindepth 1 -type d | LC_ALL=C sort -r) | sed 's|^\./||; s|/|\\|g; s|.*|  RMDir "$INSTDIR\\&"|'
} >"$stage/uninstall-files.nsh"
# The licence page shows what comes of others and where its notices are,
# then Vantor's own licence.
{
  cat "$copy/notices/README.txt"
  printf '\n\n'
  cat "$copy/LICENSE"
} >"$stage/licence-page.txt"
find "$stage" -exec touch -h -d "@$epoch" {} +
(cd "$stage" && find "$name" | LC_ALL=C sort | TZ=UTC zip -q -X -D -@ "$out/Vantor-$version-windows-x64.zip")
makensis -V2 -DVERSION="$version" -DSOURCE="$copy" -DICON="$icon" -DOUTFILE="$out/Vantor-Setup-$version.exe" \
  "$root/packaging/windows/vantor.nsi"
