#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Runs inside a lab and checks the shape the other tests rely on: a PC with no
# default route, devices in subnets the PC has no address in, every device on
# the bridge of its own segment.
set -euo pipefail

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

ip_value() {
    local a b c d
    IFS=. read -r a b c d <<<"${1%/*}"
    echo $(((a << 24) | (b << 16) | (c << 8) | d))
}

same_subnet() {
    local bits=${2#*/}
    local mask=$(((0xffffffff << (32 - bits)) & 0xffffffff))
    [ $(($(ip_value "$1") & mask)) -eq $(($(ip_value "$2") & mask)) ]
}

netns_inode() {
    stat -L -c %i "/run/netns/$1"
}

[ "${VANTOR_LAB:-}" = 1 ] || {
    echo "FAIL: not inside a lab"
    exit 1
}
read -r -a pc_ifs <<<"$VANTOR_LAB_PC_IFS"
read -r -a pc_addrs <<<"$VANTOR_LAB_PC_ADDRS"
read -r -a pc_macs <<<"$VANTOR_LAB_PC_MACS"
read -r -a devices <<<"$VANTOR_LAB_DEVICES"
read -r -a dev_ifs <<<"$VANTOR_LAB_DEVICE_IFS"
read -r -a dev_addrs <<<"$VANTOR_LAB_DEVICE_ADDRS"
read -r -a dev_segs <<<"$VANTOR_LAB_DEVICE_SEGMENTS"
sw=$VANTOR_LAB_SWITCH

[ "$(stat -L -c %i /proc/self/ns/net)" = "$(netns_inode "$VANTOR_LAB_PC")" ] ||
    fail "the command does not run in the PC namespace"
[ ${#pc_ifs[@]} -eq "$VANTOR_LAB_SEGMENTS" ] || fail "one PC adapter per segment expected: ${pc_ifs[*]}"
if [ ${#devices[@]} -ne ${#dev_ifs[@]} ] || [ ${#devices[@]} -ne ${#dev_addrs[@]} ] ||
    [ ${#devices[@]} -ne ${#dev_segs[@]} ]; then
    fail "device lists differ in length"
fi

# The PC: adapters and loopback only, no way out but its own subnets.
[ -z "$(ip -4 route show default)" ] || fail "the PC has an IPv4 default route"
[ -z "$(ip -6 route show default)" ] || fail "the PC has an IPv6 default route"
[ "$(ip -o link show | wc -l)" -eq $((${#pc_ifs[@]} + 1)) ] || fail "the PC has links besides its adapters: $(ip -o link show)"
[ -n "$(ip -o link show type bridge)" ] && fail "a bridge lives in the PC namespace"
for i in "${!pc_ifs[@]}"; do
    ifname=${pc_ifs[i]}
    link=$(ip -o link show dev "$ifname")
    [[ $link == *"state UP"* ]] || fail "$ifname is not up"
    [[ $link == *"link/ether ${pc_macs[i]} "* ]] || fail "$ifname is not Ethernet with MAC ${pc_macs[i]}: $link"
    addr=$(ip -o -4 addr show dev "$ifname")
    [[ $addr == *" inet ${pc_addrs[i]} "* ]] || fail "$ifname lacks ${pc_addrs[i]}: $addr"
    if [ "$VANTOR_LAB_PC_DHCP" = 1 ]; then
        [[ $addr == *"valid_lft forever"* ]] && fail "$ifname has a permanent address, a leased one was asked for"
    else
        [[ $addr == *"valid_lft forever preferred_lft forever"* ]] || fail "$ifname has no permanent address: $addr"
    fi
    port=pc$((i + 1))
    [[ $(ip -o -n "$sw" link show master "br$((i + 1))") == *" $port@"* ]] ||
        fail "$ifname is not on bridge br$((i + 1))"
done

# The devices: each on its own segment's bridge, outside every PC subnet.
subnets=()
for i in "${!devices[@]}"; do
    ns=${devices[i]} ifname=${dev_ifs[i]} addr=${dev_addrs[i]} seg=${dev_segs[i]}
    link=$(ip -o -n "$ns" link show dev "$ifname")
    [[ $link == *"state UP"* ]] || fail "$ns: $ifname is not up"
    [[ $(ip -o -n "$ns" -4 addr show dev "$ifname") == *" inet $addr "* ]] || fail "$ns lacks $addr"
    [ -z "$(ip -n "$ns" -4 route show default)" ] || fail "$ns has a default route"
    for p in "${pc_addrs[@]}"; do
        same_subnet "$addr" "$p" && fail "$ns ($addr) shares a subnet with the PC ($p)"
    done
    [[ $(ip -o -n "$sw" link show master "br$seg") == *" d$((i + 1))@"* ]] || fail "$ns is not on bridge br$seg"
    subnets+=("$(($(ip_value "$addr") >> 8))")
done
# More than one foreign subnet once a segment has two devices or more.
if [ ${#devices[@]} -gt "$VANTOR_LAB_SEGMENTS" ] &&
    [ "$(printf '%s\n' "${subnets[@]}" | sort -u | wc -l)" -lt 2 ]; then
    fail "all devices share one subnet"
fi
[ "$(ip -o -n "$sw" link show type bridge | wc -l)" -eq "$VANTOR_LAB_SEGMENTS" ] || fail "one bridge per segment expected"

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "lab $VANTOR_LAB_NAME: PC ${pc_ifs[*]}, ${#devices[@]} device(s) on $VANTOR_LAB_SEGMENTS segment(s)"
