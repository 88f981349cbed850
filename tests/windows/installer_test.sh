#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The installer under Wine (tools/windows/test.sh installer): a silent install
# into Program Files with its Start-menu entries, uninstall record and
# firewall rules, without the device emulator; the installed vantor-cli.exe
# answering --version; a second silent install that asks for the emulator,
# which refuses to start in a network with a default route; then a silent
# uninstall that removes the firewall rules and leaves nothing
# else behind. The zip holds the same folder, emulator included.
#   installer_test.sh ROOT      (WINEPREFIX set, a fresh prefix)
#
# Wine's netsh changes nothing: it names its arguments on standard error as
# a "fixme" of its debug channel, which is how the firewall commands are read.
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
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# What the prefix holds before: everything the uninstall must give back.
snapshot() { (cd "$drive" && find . -path ./windows -prune -o -path ./users -prune -o -print | sort); }
before=$(snapshot)

# with_netsh LOG COMMAND...: runs COMMAND with netsh's arguments written to LOG.
with_netsh() {
  local log=$1
  shift
  WINEDEBUG=-all,fixme+netsh "$@" 2>"$log"
}

# netsh_calls LOG: each netsh run of LOG on one line, its arguments as netsh
# got them (the program's own name left out), one space apart.
netsh_calls() {
  python3 - "$1" <<'PY'
import re, sys
for line in open(sys.argv[1], encoding="utf-8", errors="replace"):
    if "fixme:netsh" not in line:
        continue
    # fixme:netsh:wmain stub: L"C:\\windows\\system32\\netsh.exe" L"advfirewall" ... (a run a line)
    args = re.findall(r'L"((?:[^"\\]|\\.)*)"', line)
    if args:  # the first is netsh.exe itself
        print(" ".join(a.replace('\\\\', '\\').replace('\\"', '"') for a in args[1:]))
PY
}

# expect_calls LOG EXPECTED: the netsh runs of LOG are exactly EXPECTED.
expect_calls() {
  local got
  got=$(netsh_calls "$1")
  [ "$got" = "$2" ] || fail "netsh was run with:
$got
where this was expected:
$2
(Wine's output: $(head -c 2000 "$1"))"
}

bin='C:\Program Files\Vantor\bin'
allow() {
  printf 'advfirewall firewall delete rule name=%s\n' "$1"
  printf 'advfirewall firewall add rule name=%s dir=in action=allow program=%s protocol=UDP localport=50000 remoteip=any profile=any enable=yes\n' "$1" "$2"
}
installed_rules=$(allow 'Vantor (UDP 50000)' "$bin\\vantor.exe"; allow 'Vantor command line (UDP 50000)' "$bin\\vantor-cli.exe")

# Wine 8 makes a prefix that says it is Windows 7: this one says Windows 10,
# as the PCs the installer is for do.
"$run" reg add 'HKCU\Software\Wine' /v Version /t REG_SZ /d win10 /f >/dev/null
# On a Windows older than 10 1809, which Qt 6.4 does not run on: no install,
# exit code 2 (Wine's per-program version stands in for the old Windows).
appdefaults="HKCU\\Software\\Wine\\AppDefaults\\$(basename "$setup")"
"$run" reg add "$appdefaults" /v Version /t REG_SZ /d win7 /f >/dev/null
set +e
"$run" "$setup" /S
rc=$?
set -e
"$run" reg delete "$appdefaults" /f >/dev/null
[ "$rc" -eq 2 ] || fail "a silent install on Windows 7 ended with $rc"
[ ! -e "$target" ] || fail "a silent install on Windows 7 installed files"
echo "refused on Windows 7"

# An older version, packed from the same programs with one file more, that
# the current one replaces: its uninstaller runs first, so the file it alone
# shipped is gone afterwards.
old=$work/old/Vantor
mkdir -p "$work/old"
cp -r "$build/deploy/Vantor" "$old"
echo "shipped by the older version only" >"$old/bin/older-only.txt"
"$root/tools/windows/pack.sh" "$old" 2.9 "$work/old" "$build/windows/vantor.ico" >/dev/null
"$run" "$work/old/Vantor-Setup-2.9.exe" /S
[ -f "$target/bin/older-only.txt" ] || fail "the older version was not installed"

uninstalled_rules="advfirewall firewall delete rule name=all program=$bin\\vantor.exe
advfirewall firewall delete rule name=all program=$bin\\vantor-cli.exe"
with_netsh "$work/install.log" "$run" "$setup" /S
[ ! -e "$target/bin/older-only.txt" ] || fail "the upgrade left a file of the older version behind"
[ -x "$target/bin/vantor.exe" ] || fail "vantor.exe was not installed in Program Files\\Vantor\\bin"
[ -f "$target/share/vantor/manual.html" ] || fail "the manual was not installed"
[ -f "$target/bin/platforms/qwindows.dll" ] || fail "the platform plugin was not installed"
"$root/tools/windows/notices.sh" check "$target" || fail "the installed folder lacks a notice (above)"
[ ! -e "$target/bin/vantor-sim.exe" ] || fail "a silent install without /EMULATOR installed the device emulator"
[ -f "$menu/Vantor.lnk" ] && [ -f "$menu/Vantor manual.lnk" ] || fail "no Start-menu entries in $menu"
# The older version's uninstaller takes its rules away, then the new ones come.
expect_calls "$work/install.log" "$uninstalled_rules
$installed_rules"
echo "upgraded from 2.9; firewall rules added for vantor.exe and vantor-cli.exe"

# reg_value NAME: the uninstall record's value NAME, as reg prints it.
reg_value() {
  "$run" reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z]* *//p"
}
[ -n "$(reg_value UninstallString)" ] || fail "no uninstall record in the registry"
[ "$(reg_value Publisher)" = "Vantor Developers" ] || fail "Publisher: '$(reg_value Publisher)'"
[ "$(reg_value VersionMajor)" = "$(printf '0x%x' "${version%%.*}")" ] || fail "VersionMajor: '$(reg_value VersionMajor)'"
[ "$(reg_value VersionMinor)" = "$(printf '0x%x' "$((10#${version#*.}))")" ] || fail "VersionMinor: '$(reg_value VersionMinor)'"
size=$(reg_value EstimatedSize)
installed_kib=$(du -sk "$target" | cut -f1)
# Within a quarter of what du counts: Windows wants kibibytes, not bytes or blocks.
[ -n "$size" ] && [ $((size)) -gt $((installed_kib * 3 / 4)) ] && [ $((size)) -lt $((installed_kib * 5 / 4)) ] ||
  fail "EstimatedSize $size for a folder of $installed_kib KiB"

# The installed files are those of the zip, byte for byte, the emulator aside.
unpacked=$work/zip
unzip -q "$zip" -d "$unpacked"
[ -f "$unpacked/Vantor/bin/vantor-sim.exe" ] || fail "the zip lacks the device emulator"
compare_with_zip() {
  local f
  while read -r f; do
    [ "$f" != ./bin/vantor-sim.exe ] || [ "$1" = with-emulator ] || continue
    cmp -s "$unpacked/Vantor/$f" "$target/$f" || fail "the installed $f differs from the zip's"
  done < <(cd "$unpacked/Vantor" && find . -type f)
}
compare_with_zip without-emulator

answer=$("$run" "$bin\\vantor-cli.exe" --version | tr -d '\r')
[ "$answer" = "vantor-cli $version" ] || fail "the installed vantor-cli.exe answered: $answer"
echo "installed: $answer"

# Over the same version, asking for the emulator: the same rules again, each
# deleted by name before it is added, so none piles up.
with_netsh "$work/reinstall.log" "$run" "$setup" /S /EMULATOR
[ -x "$target/bin/vantor-sim.exe" ] || fail "/EMULATOR did not install the device emulator"
compare_with_zip with-emulator
expect_calls "$work/reinstall.log" "$uninstalled_rules
$installed_rules"
echo "installed again with the emulator"

# The emulator's guard, started from C:\ (where a path such as /proc/net/route
# finds nothing) in a network with a default route: it refuses before it
# answers anything. The route goes through a tun device that nothing holds,
# so it leads nowhere (wine-run.sh lets such a route pass).
ip tuntap add mode tun vantor-dead0
ip link set vantor-dead0 up
ip addr add 100.64.0.2/24 dev vantor-dead0
ip route add default via 100.64.0.1 dev vantor-dead0
set +e
guard=$(cd "$drive" && VANTOR_WINE_TIMEOUT=30 "$run" "$bin\\vantor-sim.exe" --devices 1 2>&1)
rc=$?
set -e
ip link del vantor-dead0
[ "$rc" -eq 1 ] && grep -q 'default route' <<<"$guard" ||
  fail "vantor-sim.exe in a network with a default route: exit $rc, $guard"
echo "the emulator refuses a network with a default route"

# While a Vantor program runs, neither the installer nor the uninstaller
# replaces or removes anything: silent, both end with exit code 2. The
# program is vantor-cli.exe watch, scanning through a veth pair of this
# namespace, which leads nowhere; once it has bound the reply port (C350 in
# /proc/net/udp) it holds the mark the installers look for.
ip link add vantor-pc0 type veth peer name vantor-dev0
ip link set vantor-pc0 up
ip link set vantor-dev0 up
ip addr add 192.0.2.1/24 dev vantor-pc0
VANTOR_WINE_TIMEOUT=120 "$run" "$bin\\vantor-cli.exe" watch --interval 1 >/dev/null 2>"$work/watch.err" &
watch=$!
port_bound() { grep -q ':C350 ' /proc/net/udp; }
until_true 60 port_bound || fail "vantor-cli.exe watch did not start: $(cat "$work/watch.err")"
installed=$(cd "$target" && find . -type f -exec sha256sum {} + | sort)
set +e
"$run" "$setup" /S
install_rc=$?
# In place, so that its exit code is its own and not that of a copy it
# starts; the folder through a link without a space, as "_?=" must not be
# quoted and Wine quotes an argument with one.
ln -s "Program Files/Vantor" "$drive/vantor-here"
"$run" 'C:\vantor-here\uninstall.exe' /S '_?=C:\vantor-here'
uninstall_rc=$?
rm "$drive/vantor-here"
set -e
kill -INT "$watch"
wait "$watch" || true
ip link del vantor-pc0
[ "$install_rc" -eq 2 ] || fail "a silent install while vantor-cli.exe watch ran ended with $install_rc"
[ "$uninstall_rc" -eq 2 ] || fail "a silent uninstall while vantor-cli.exe watch ran ended with $uninstall_rc"
[ "$installed" = "$(cd "$target" && find . -type f -exec sha256sum {} + | sort)" ] ||
  fail "files changed while vantor-cli.exe watch ran"
echo "install and uninstall refused while vantor-cli.exe watch runs"

# The uninstaller copies itself away and returns at once; the files go after,
# and its netsh runs have been logged by then.
with_netsh "$work/uninstall.log" "$run" "C:\\Program Files\\Vantor\\uninstall.exe" /S
gone() { [ ! -e "$target" ] && [ ! -e "$menu" ]; }
until_true 60 gone || fail "left behind: $(cd "$drive" && find "Program Files/Vantor" "ProgramData/Microsoft/Windows/Start Menu/Programs/Vantor" 2>/dev/null | head)"
expect_calls "$work/uninstall.log" "$uninstalled_rules"
echo "firewall rules removed"
if "$run" reg query "$key" >/dev/null 2>&1; then fail "the uninstall record is still in the registry"; fi
after=$(snapshot)
[ "$before" = "$after" ] || fail "the prefix differs after the uninstall: $(diff <(echo "$before") <(echo "$after") | head)"
echo "uninstalled: nothing left behind"
