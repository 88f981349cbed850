#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Cross-builds Vantor for Windows (x86_64, mingw-w64) and gathers a folder that
# runs on a Windows PC with nothing else installed.
#
#   tools/windows/build.sh [--tests] [--package]
#
#   --tests     also the unit tests that run under Wine (tools/windows/test.sh)
#   --package   also the zip and the installer (packaging/windows/vantor.nsi)
#
# The Qt SDK: $VANTOR_QT_MINGW when set (an unpacked one), else the tarball in
# ../shared/qt6-mingw beside the repository (or $VANTOR_QT_MINGW_TARBALL),
# unpacked once into build-windows/sdk. Everything goes to build-windows/
# (the `windows` CMake preset); the folder is build-windows/deploy/Vantor:
#   bin/        vantor.exe, vantor-cli.exe, vantor-sim.exe, the DLLs they
#               import (Qt, the mingw runtime), platforms/ and styles/,
#               translations/ (Qt's own words in German and Chinese)
#   share/vantor/manual.html   where F1 looks for it (../share from bin/)
#   notices/    the licences of the libraries of others that bin/ holds
#               (packaging/windows/third-party.list)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"

with_tests=0
package=0
for arg in "$@"; do
  case $arg in
    --tests) with_tests=1 ;;
    --package) package=1 ;;
    *) echo "usage: tools/windows/build.sh [--tests] [--package]" >&2; exit 2 ;;
  esac
done

build=$root/build-windows
host=x86_64-w64-mingw32

# ---- The SDK
if [ -z "${VANTOR_QT_MINGW:-}" ]; then
  tarball=${VANTOR_QT_MINGW_TARBALL:-$root/../shared/qt6-mingw/qt6.4.2-mingw-w64-x86_64.tar.xz}
  sdk=$build/sdk/qt6-mingw
  # A stamp beside it says which tarball it came from, so a new one is unpacked again.
  stamp=$build/sdk/unpacked-from
  want="$(readlink -f "$tarball" 2>/dev/null || echo "$tarball") $(stat -c %Y "$tarball" 2>/dev/null || echo 0)"
  if [ ! -f "$sdk/lib/cmake/Qt6/qt.toolchain.cmake" ] || [ "$(cat "$stamp" 2>/dev/null)" != "$want" ]; then
    if [ ! -f "$tarball" ]; then
      echo "No Qt SDK for Windows: $tarball is missing (set VANTOR_QT_MINGW or VANTOR_QT_MINGW_TARBALL," >&2
      echo "or make one with tools/windows/build-qt.sh)." >&2
      exit 3
    fi
    echo "Unpacking $tarball"
    rm -rf "$build/sdk"
    mkdir -p "$build/sdk"
    tar -xJf "$tarball" -C "$build/sdk"
    echo "$want" >"$stamp"
  fi
  export VANTOR_QT_MINGW=$sdk
fi
sdk=$VANTOR_QT_MINGW

# ---- The build
# Reproducible from the commit: the linker, strip and rcc put this date where
# they would put the time of the build, and pack.sh gives it to every file it packs.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 0)
fi
export SOURCE_DATE_EPOCH
targets=(vantor vantor-cli vantor-sim)
if [ "$with_tests" = 1 ]; then
  # Every test program of the Windows build: tests/CMakeLists.txt names them.
  targets+=(windows_tests)
fi
cmake --preset windows -DVANTOR_QT_MINGW="$sdk" >/dev/null
cmake --build "$build" -j "${VANTOR_JOBS:-2}" --target "${targets[@]}"

# ---- The folder: the programs and exactly what they import
deploy=$build/deploy/Vantor
rm -rf "$build/deploy"
mkdir -p "$deploy/bin/platforms" "$deploy/bin/styles" "$deploy/share/vantor"
cp "$build"/vantor.exe "$build"/vantor-cli.exe "$build"/vantor-sim.exe "$deploy/bin/"
# Loaded by name at run time rather than imported: the windowing system and
# the native look of the controls.
cp "$sdk/plugins/platforms/qwindows.dll" "$deploy/bin/platforms/"
cp "$sdk/plugins/styles/qwindowsvistastyle.dll" "$deploy/bin/styles/"
cp "$root/docs/manual.html" "$deploy/share/vantor/"
# Qt's own words (buttons of standard dialogs, context menus of text fields)
# in the window's languages, where the program looks beside itself; its own
# translations are in its resources. Debian's qt6-translations-l10n has them.
qt_translations=${VANTOR_QT_TRANSLATIONS:-/usr/share/qt6/translations}
mkdir -p "$deploy/bin/translations"
for language in de zh_CN; do
  cp "$qt_translations/qtbase_$language.qm" "$deploy/bin/translations/"
done
cp "$root/LICENSE" "$deploy/"

gcc_runtime=$(dirname "$($host-g++-posix -print-libgcc-file-name)")
search=("$sdk/bin" "$gcc_runtime" "/usr/$host/lib")

# find_dll NAME: the DLL's path in the SDK or the mingw runtime; nothing for
# the system's own (KERNEL32.dll, WS2_32.dll, ...), which Windows has.
find_dll() {
  local dir found
  for dir in "${search[@]}"; do
    found=$(find "$dir" -maxdepth 1 -iname "$1" -print -quit 2>/dev/null)
    if [ -n "$found" ]; then echo "$found"; return; fi
  done
}

# Walks the import tables from the programs and plugins down.
queue=("$deploy"/bin/*.exe "$deploy"/bin/platforms/*.dll "$deploy"/bin/styles/*.dll)
declare -A seen=()
while [ ${#queue[@]} -gt 0 ]; do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  while read -r name; do
    key=${name,,}
    [ -z "${seen[$key]:-}" ] || continue
    seen[$key]=1
    path=$(find_dll "$name")
    [ -n "$path" ] || continue
    cp "$path" "$deploy/bin/"
    queue+=("$deploy/bin/$(basename "$path")")
  done < <($host-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
done
# The licences of everything of others that comes along, and a check that
# nothing comes without one.
"$root/tools/windows/notices.sh" gather "$deploy"
"$root/tools/windows/notices.sh" check "$deploy"
# Stripped: the debug symbols of the whole Qt would triple the download.
$host-strip --strip-unneeded "$deploy"/bin/*.exe "$deploy"/bin/*.dll "$deploy"/bin/*/*.dll
echo "Windows programs gathered in ${deploy#"$root"/}:"
(cd "$deploy" && find . -type f | sort | sed 's/^\.\//  /')

[ "$package" = 1 ] || exit 0

# ---- The zip and the installer
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
rm -f "$build"/Vantor-*.zip "$build"/Vantor-Setup-*.exe
"$root/tools/windows/pack.sh" "$deploy" "$version" "$build" "$build/windows/vantor.ico"
echo "Packages: build-windows/Vantor-$version-windows-x64.zip build-windows/Vantor-Setup-$version.exe"
