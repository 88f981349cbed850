#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Packs a gathered Vantor folder (tools/windows/build.sh) as the zip and the
# installer of a version, the installer showing the programs' icon:
#   tools/windows/pack.sh FOLDER VERSION OUTDIR ICON
# gives OUTDIR/Vantor-VERSION-windows-x64.zip and OUTDIR/Vantor-Setup-VERSION.exe.
# FOLDER's parent also gets uninstall-files.nsh, the uninstaller's file list,
# and licence-page.txt, the installer's licence page.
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
# The same folder packs to the same bytes: every file dated from the commit
# (SOURCE_DATE_EPOCH, as build.sh sets it), the zip's entries in one order,
# its times in UTC, and no owner or permission fields.
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 0)}
find "$folder" -exec touch -h -d "@$epoch" {} +
(
  cd "$folder/.."
  name=$(basename "$folder")
  find "$name" | LC_ALL=C sort | TZ=UTC zip -q -X -D -@ "$out/Vantor-$version-windows-x64.zip"
)
# The uninstaller removes exactly the files the installer put down, then
# their folders, deepest first.
{
  (cd "$folder" && find . -type f | LC_ALL=C sort) | sed 's|^\./||; s|/|\\|g; s|.*|  Delete "$INSTDIR\\&"|'
  (cd "$folder" && find . -mindepth 1 -type d | LC_ALL=C sort -r) | sed 's|^\./||; s|/|\\|g; s|.*|  RMDir "$INSTDIR\\&"|'
} >"$folder/../uninstall-files.nsh"
# The licence page shows what comes of others and where its notices are,
# then Vantor's own licence.
{
  cat "$folder/notices/README.txt"
  printf '\n\n'
  cat "$folder/LICENSE"
} >"$folder/../licence-page.txt"
makensis -V2 -DVERSION="$version" -DSOURCE="$folder" -DICON="$icon" -DOUTFILE="$out/Vantor-Setup-$version.exe" \
  "$root/packaging/windows/vantor.nsi"
