#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Packs a gathered Vantor folder (tools/windows/build.sh) as the zip and the
# installer of a version, the installer showing the programs' icon:
#   tools/windows/pack.sh FOLDER VERSION OUTDIR ICON
# gives OUTDIR/Vantor-VERSION-windows-x64.zip and OUTDIR/Vantor-Setup-VERSION.exe.
# FOLDER's parent also gets uninstall-files.nsh, the uninstaller's file list.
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
(cd "$folder/.." && zip -q -r -X "$out/Vantor-$version-windows-x64.zip" "$(basename "$folder")")
# The uninstaller removes exactly the files the installer put down, then
# their folders, deepest first.
{
  (cd "$folder" && find . -type f | sort) | sed 's|^\./||; s|/|\\|g; s|.*|  Delete "$INSTDIR\\&"|'
  (cd "$folder" && find . -mindepth 1 -type d | sort -r) | sed 's|^\./||; s|/|\\|g; s|.*|  RMDir "$INSTDIR\\&"|'
} >"$folder/../uninstall-files.nsh"
makensis -V2 -DVERSION="$version" -DSOURCE="$folder" -DICON="$icon" -DOUTFILE="$out/Vantor-Setup-$version.exe" \
  "$root/packaging/windows/vantor.nsi"
