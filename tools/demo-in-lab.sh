#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Runs inside the lab's PC namespace (run.sh --demo): emulated devices in the
# device namespaces, in subnets other than the PC's, then Vantor finds them.
# With a command after the root folder, that command runs instead of Vantor
# (tools/screenshots.sh).
set -euo pipefail
root=$1
shift
sim=$root/build/sim/vantor-sim
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

read -r -a devices <<<"$VANTOR_LAB_DEVICES"
read -r -a interfaces <<<"$VANTOR_LAB_DEVICE_IFS"
# shellcheck source=demo-fleet.sh
. "$root/tools/demo-fleet.sh"
for i in "${!devices[@]}"; do
  config=$work/devices$i.json
  demo_fleet_config "$i" >"$config"
  ip netns exec "${devices[$i]}" "$sim" --config "$config" --interface "${interfaces[$i]}" --log "$work/sim$i.log" &
done
# The emulators are listening once their port is bound.
for ns in "${devices[@]}"; do
  for _ in $(seq 100); do
    ip netns exec "$ns" ss -Hlun 'sport = :60000' | grep -q . && break
    sleep 0.05
  done
done

echo "Demo lab: this PC has $VANTOR_LAB_PC_ADDRS and no default route;"
echo "$((2 * ${#devices[@]})) emulated QX9400 devices on $VANTOR_LAB_SEGMENTS segments, in subnets other than the PC's (password: demo)."
if [ $# -gt 0 ]; then
  "$@"
elif [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$root/build/app/vantor" ]; then
  "$root/build/app/vantor"
else
  echo
  "$root/build/cli/vantor-cli" scan
  echo
  echo "Try more in the lab: tests/lab/lab.sh up --devices 3 (see README, The network lab)."
fi
