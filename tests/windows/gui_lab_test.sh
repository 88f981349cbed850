#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# vantor.exe under Wine, on a virtual X server, in the lab's PC namespace with
# two segments (tools/windows/test.sh gui-lab): Linux vantor-sim emulates two
# devices on each segment, in subnets other than the PC's. Checks that the
# main window comes up, that each emulator got the window's two scan
# requests (the start-up scan) from the PC's address on its own segment,
# that a second start hands over to it and ends with 0, that the command of
# its system menu's About item opens the About box, and that Escape closes
# the window with exit code 0. The picture of the
# window goes to $VANTOR_WINDOWS_SCREENSHOT when that is set.
#   gui_lab_test.sh ROOT      (WINEPREFIX, VANTOR_WINDOWS_BIN and DISPLAY set:
#                              with-xvfb.sh with-prefix.sh gui_lab_test.sh)
set -euo pipefail
root=$1
sim=$root/build/sim/vantor-sim
bin=$VANTOR_WINDOWS_BIN
work=$(mktemp -d)
started=()
cleanup() {
  local pid
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "gui_lab_test: $*" >&2
  local log
  for log in "$work"/sim*.log; do echo "--- $log" >&2; cat "$log" >&2 || true; done
  exit 1
}

# shellcheck source=until_true.sh
. "$(dirname "$0")/until_true.sh"

# press WINDOW KEY...: gives WINDOW the keyboard focus (there is no window
# manager to do it), then types the keys.
press() {
  xdotool windowfocus --sync "$1" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers "${@:2}"
}

read -r -a devices <<<"$VANTOR_LAB_DEVICES"
read -r -a interfaces <<<"$VANTOR_LAB_DEVICE_IFS"
read -r -a segments <<<"$VANTOR_LAB_DEVICE_SEGMENTS"
read -r -a pc_addrs <<<"$VANTOR_LAB_PC_ADDRS"
[ -n "${DISPLAY:-}" ] || fail "needs a display made before the Wine prefix (tools/windows/with-xvfb.sh)"
[ "${#devices[@]}" -eq 2 ] && [ "$VANTOR_LAB_SEGMENTS" = 2 ] || fail "needs a lab of two devices on two segments"

# shellcheck source=../../tools/demo-fleet.sh
. "$root/tools/demo-fleet.sh"
for i in 0 1; do
  demo_fleet_config "$i" >"$work/devices$i.json"
  ip netns exec "${devices[$i]}" "$sim" --config "$work/devices$i.json" --interface "${interfaces[$i]}" \
    --log "$work/sim$i.log" &
  started+=($!)
done
listening() { ip netns exec "$1" ss -Hlun 'sport = :60000' | grep -q .; }
for ns in "${devices[@]}"; do until_true 20 listening "$ns" || fail "vantor-sim in $ns did not start"; done


VANTOR_WINE_TIMEOUT=240 "$root/tools/windows/wine-run.sh" "$bin/vantor.exe" >"$work/vantor.out" 2>&1 &
app=$!
started+=("$app")

window=
find_window() { window=$(xdotool search --onlyvisible --name '^QX9400 Vantor Tool$' 2>/dev/null | head -n 1); [ -n "$window" ]; }
until_true 120 find_window || fail "the main window did not show: $(cat "$work/vantor.out")"

# Each emulator's log: one JSON line per request; the window's start-up scan
# is two scan requests, each broadcast out of both of the PC's adapters.
scans() { grep -c '"request":"scan"' "$work/sim$1.log" 2>/dev/null || true; }
both_scanned() { [ "$(scans 0)" -ge 2 ] && [ "$(scans 1)" -ge 2 ]; }
until_true 60 both_scanned || fail "the emulators did not see two scan requests each: $(scans 0), $(scans 1)"
for i in 0 1; do
  # The PC's address on the device's own segment, without its prefix length.
  pc=${pc_addrs[$((segments[i] - 1))]%/*}
  from=$(grep '"request":"scan"' "$work/sim$i.log" | grep -c "\"from\":\"$pc:" || true)
  [ "$from" -ge 2 ] || fail "segment ${segments[i]}: the scan requests did not come from $pc"
  echo "segment ${segments[i]}: $(scans "$i") scan requests from $pc"
done

if [ -n "${VANTOR_WINDOWS_SCREENSHOT:-}" ]; then
  # Replies follow the requests within milliseconds; the progress bar runs
  # on for the scan's few seconds. Nothing is checked after this wait: it is
  # for the picture of a finished scan.
  sleep 5
  xwd -silent -id "$window" -frame | xwdtopnm 2>/dev/null | pnmtopng >"$VANTOR_WINDOWS_SCREENSHOT"
  echo "picture of the main window: $VANTOR_WINDOWS_SCREENSHOT"
fi

kill -0 "$app" 2>/dev/null || fail "vantor.exe ended by itself: $(cat "$work/vantor.out")"

# A second start finds the first over its named pipe and ends with 0,
# leaving one window.
status=0
VANTOR_WINE_TIMEOUT=60 "$root/tools/windows/wine-run.sh" "$bin/vantor.exe" >"$work/second.out" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "a second start ended with $status: $(cat "$work/second.out")"
windows=$({ xdotool search --onlyvisible --name '^QX9400 Vantor Tool$' 2>/dev/null || true; } | wc -l)
[ "$windows" -eq 1 ] || fail "after a second start there are $windows main windows"
echo "a second start handed over to the first and ended with 0"

# The About item of the window's own system menu: its command, posted as
# the menu posts it, opens the About box. (Wine's menus cannot be driven
# from the keyboard without a window manager.) Posted as 19 (16 with low
# bits set): Windows keeps the command's four low bits for itself, and the
# Windows filter alone strips them.
about=
find_about() { about=$(xdotool search --onlyvisible --name '^About Vantor$' 2>/dev/null | head -n 1); [ -n "$about" ]; }
"$root/tools/windows/wine-run.sh" "$root/build-windows/post_system_command.exe" 'QX9400 Vantor Tool' 19 ||
  fail "could not post the system menu's command"
until_true 20 find_about || fail "the system menu's About command did not open the About box"
echo "the system menu's About command opened the About box"
press "$about" Escape
about_closed() { ! find_about; }
until_true 20 about_closed || fail "the About box did not close on Escape"

press "$window" Escape
ended() { ! kill -0 "$app" 2>/dev/null; }
until_true 30 ended || fail "vantor.exe did not end on Escape"
status=0
wait "$app" || status=$?
[ "$status" -eq 0 ] || fail "vantor.exe ended with $status after Escape: $(cat "$work/vantor.out")"
echo "vantor.exe showed its window, scanned both segments and closed with exit code 0"
