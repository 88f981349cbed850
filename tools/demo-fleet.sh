# SPDX-License-Identifier: Apache-2.0
# Sourced by the lab's demo and the window's Windows lab test: the same two
# emulated devices per device namespace, in subnets other than the PC's.
# demo_fleet_config I: the vantor-sim configuration for device namespace I.
demo_fleet_config() {
  local i=$1
  local names=("Warehouse north" "Dock gate" "Pump house" "Office bridge" "Yard mast" "Loading bay")
  local first=$((2 * i))
  cat <<JSON
{"devices": [
  {"mac": "02:5A:00:00:0${i}:01", "ip": "10.$((i + 1)).0.20", "mask": "255.255.0.0", "name": "${names[$first]}",
   "firmware": "2.4.$i", "serial": "QX-10${i}${i}01", "password": "demo"},
  {"mac": "02:5A:00:00:0${i}:02", "ip": "172.16.$i.30", "mask": "255.255.255.0", "name": "${names[$((first + 1))]}",
   "firmware": "2.5.$i", "serial": "QX-10${i}${i}02", "password": "demo"}
]}
JSON
}
