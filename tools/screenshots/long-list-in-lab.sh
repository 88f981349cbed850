#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Runs inside the lab: twenty emulated devices behind the first device
# namespace, then the command given (the shooter), for the picture of a
# list that scrolls.
#
#   long-list-in-lab.sh ROOT COMMAND...
set -euo pipefail
root=$1
shift
sim=$root/build/sim/vantor-sim
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

read -r -a devices <<<"$VANTOR_LAB_DEVICES"
read -r -a interfaces <<<"$VANTOR_LAB_DEVICE_IFS"
names=("Warehouse north" "Dock gate" "Pump house" "Office bridge" "Yard mast" "Loading bay" "Silo" "Gate")
{
  echo '{"devices": ['
  for i in $(seq 0 19); do
    [ "$i" -gt 0 ] && echo ','
    printf '{"mac": "02:5A:00:01:00:%02X", "ip": "10.9.0.%d", "mask": "255.255.0.0", "name": "%s %d", ' \
      "$((i + 1))" "$((i + 20))" "${names[$((i % 8))]}" "$((i + 1))"
    printf '"firmware": "2.4.%d", "serial": "QX-2%02d", "password": "demo"}' "$i" "$i"
  done
  echo ']}'
} >"$work/devices.json"
ip netns exec "${devices[0]}" "$sim" --config "$work/devices.json" --interface "${interfaces[0]}" --log "$work/sim.log" &
for _ in $(seq 100); do
  ip netns exec "${devices[0]}" ss -Hlun 'sport = :60000' | grep -q . && break
  sleep 0.05
done
"$@"
