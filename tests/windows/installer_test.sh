#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The installer under Wine (tools/windows/test.sh installer): a silent install
# into Program Files with its Start-menu entries and uninstall record, the
# installed vantor-cli.exe answering --version, then a silent uninstall that
# leaves none of it behind. The zip holds the same folder.
#   installer_test.sh ROOT      (WINEPREFIX set, a fresh prefix)
set -euo pipefail
root=$1
build=$root/build-windows
run=$root/tools/windows/wine-run.sh
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
setup=$build/Vantor-Setup-$version.exe
zip=$build/Vantor-$version-windows-x64.zip

fail() {
  echo "installer_test: $*" >&2
  exit 1
}

# shellcheck source=until_true.sh
. "$(dirname "$0")/until_true.sh"

[ -f "$setup" ] || fail "no installer: $setup (tools/windows/build.sh --package)"
drive=$WINEPREFIX/drive_c
target=$drive/Program\ Files/Vantor
menu=$drive/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Vantor
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantor'

# What the prefix holds before: everything the uninstall must give back.
snapshot() { (cd "$drive" && find . -path ./windows -prune -o -path ./users -prune -o -print | sort); }
before=$(snapshot)

"$run" "$setup" /S
[ -x "$target/bin/vantor.exe" ] || fail "vantor.exe was not installed in Program Files\\Vantor\\bin"
[ -f "$target/share/vantor/manual.html" ] || fail "the manual was not installed"
[ -f "$target/bin/platforms/qwindows.dll" ] || fail "the platform plugin was not installed"
[ -f "$menu/Vantor.lnk" ] && [ -f "$menu/Vantor manual.lnk" ] || fail "no Start-menu entries in $menu"
"$run" reg query "$key" /v UninstallString >/dev/null 2>&1 || fail "no uninstall record in the registry"

# The installed files are those of the zip, byte for byte.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
unzip -q "$zip" -d "$unpacked"
while read -r f; do
  cmp -s "$unpacked/Vantor/$f" "$target/$f" || fail "the installed $f differs from the zip's"
done < <(cd "$unpacked/Vantor" && find . -type f)

answer=$("$run" "C:\\Program Files\\Vantor\\bin\\vantor-cli.exe" --version | tr -d '\r')
[ "$answer" = "vantor-cli $version" ] || fail "the installed vantor-cli.exe answered: $answer"
echo "installed: $answer"

# The uninstaller copies itself away and returns at once; the files go after.
"$run" "C:\\Program Files\\Vantor\\uninstall.exe" /S
gone() { [ ! -e "$target" ] && [ ! -e "$menu" ]; }
until_true 60 gone || fail "left behind: $(cd "$drive" && find "Program Files/Vantor" "ProgramData/Microsoft/Windows/Start Menu/Programs/Vantor" 2>/dev/null | head)"
if "$run" reg query "$key" >/dev/null 2>&1; then fail "the uninstall record is still in the registry"; fi
after=$(snapshot)
[ "$before" = "$after" ] || fail "the prefix differs after the uninstall: $(diff <(echo "$before") <(echo "$after") | head)"
echo "uninstalled: nothing left behind"
