#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The network lab: a PC and emulated devices in network namespaces of their
# own, joined by bridges that live in a switch namespace, so tests can
# broadcast real datagrams without any of them reaching the host's interfaces.
#
#   lab.sh with [OPTIONS] -- COMMAND [ARGS...]
#       Builds a lab, runs COMMAND in the PC namespace with the lab described in
#       VANTOR_LAB_* variables, removes the lab, exits with COMMAND's status.
#   lab.sh up [OPTIONS]     builds a lab that stays; prints its variables as
#                           shell assignments (eval them)
#   lab.sh down NAME        removes lab NAME and stops what runs inside it
#   lab.sh list             lists the labs this script made
#   lab.sh clean [--name PREFIX]
#                           removes labs left behind: made by `up`, or by a
#                           `with` run that is gone
#   lab.sh condition NAME on|off CONDITION
#                           gives running lab NAME's PC one condition real
#                           PCs have, or takes it away again (see PC CONDITIONS)
#
# OPTIONS
#   --devices N         device namespaces, 1..200 (default 1)
#   --segments 1|2      bridges; with 2 the PC has a second adapter and the
#                       devices alternate between the segments (default 1)
#   --name PREFIX       start of the lab name: 1-5 of [a-z0-9] (default vl)
#   --pc-dhcp           PC addresses get a finite lifetime, as a DHCP lease does
#   --device-addrs LIST space-separated CIDR addresses for the first devices,
#                       in place of the defaults
#   --pc-condition C    the PC starts with condition C (repeatable)
#
# PC CONDITIONS (the default lab has none of them)
#   rp-loose        reverse path filter 2 (loose), as systemd distributions set
#                   it: net.ipv4.conf.all and every PC adapter
#   rp-strict       reverse path filter 1 (strict), as RHEL sets it
#   default-route   a default route through eth1 to 192.0.2.1, an address
#                   nobody holds (needs --segments 2)
#   nft-drop        an nftables table dropping UDP port 50000, with a counter
#   nft-stateful    an nftables table with input policy drop that accepts only
#                   established/related traffic and loopback
#   port-held       another program (python3) holds UDP port 50000
#   nft-refuse-out  an nftables table dropping UDP to port 60000 leaving by
#                   eth0, so a send out of it fails (EPERM)
#   no-link         the PC's eth0 has no link: its cable's far end is down
#   adapter-down    the PC's eth0 is down
#   no-address      the PC's eth0 is up without an IPv4 address (DHCP still
#                   pending); off gives it back 198.51.100.10/24 as a fixed one
#   two-segments    the last device gets a second interface, eth1, on the
#                   other segment (needs --segments 2); it still answers out
#                   of its eth0
#   unplugged       the PC's eth0 is gone, as a USB adapter pulled out; off
#                   plugs it in again: the same name, MAC and address, a new
#                   interface index
#   alias-address   the PC's eth0 has a second address, 203.0.113.5/24, in
#                   the subnet of the first device (second-address is the
#                   same condition)
#   one-segment     the PC's eth1 is cabled to segment 1 too (needs
#                   --segments 2): two adapters reach the same devices
#   bridged         the PC's eth0 is a port of a bridge, br0, which holds its
#                   address, as a host for virtual machines has it
#
# TOPOLOGY
#   PC namespace: eth0 198.51.100.10/24 on segment 1 (and eth1 192.0.2.10/24
#   on segment 2), no default route. Device namespace i: eth0 on the bridge of
#   its segment, 203.0.113.(20+i)/24 or 198.18.i.(20+i)/24 (alternating per
#   segment), no default route. Bridges br1, br2 in the switch namespace.
#   Reverse path filtering is off, so replies from foreign subnets get in.
#
# ENVIRONMENT given to COMMAND (lists are space-separated, in device order)
#   VANTOR_LAB=1, VANTOR_LAB_NAME, VANTOR_LAB_PC, VANTOR_LAB_SWITCH,
#   VANTOR_LAB_SEGMENTS, VANTOR_LAB_PC_IFS, VANTOR_LAB_PC_ADDRS (CIDR),
#   VANTOR_LAB_PC_MACS, VANTOR_LAB_PC_DHCP (0/1), VANTOR_LAB_DEVICES,
#   VANTOR_LAB_DEVICE_IFS, VANTOR_LAB_DEVICE_ADDRS (CIDR),
#   VANTOR_LAB_DEVICE_MACS, VANTOR_LAB_DEVICE_SEGMENTS, VANTOR_LAB_SCRIPT
#   (this script, for `condition`)
#   Start a program on a device with: ip netns exec <device namespace> PROGRAM
#
# Needs root; without it, or where namespaces cannot be made, prints the skip
# line and exits 77 (ctest's SKIP_RETURN_CODE).
set -euo pipefail

self=$(readlink -f "${BASH_SOURCE[0]}")
readonly self
readonly marker=vantor-lab
readonly max_devices=200

usage() {
    local status=${1:-2}
    if [ "$status" -eq 0 ]; then
        sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "$self"
    else
        echo "usage: lab.sh with|up|down|list|clean ... (see lab.sh --help)" >&2
    fi
    exit "$status"
}

fail() {
    echo "lab.sh: $*" >&2
    exit 2
}

skip() {
    echo 'skipped: needs root for network namespaces'
    exit 77
}

need_namespaces() {
    if [ "$(id -u)" -ne 0 ] || ! ip netns list >/dev/null 2>&1; then
        skip
    fi
}

# Bounded poll: the kernel gives no event a shell can wait on for these.
poll() {
    local tries=$1
    shift
    while ! "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.05
    done
}

all_namespaces() {
    ip netns list 2>/dev/null | awk '{print $1}'
}

lab_namespaces() {
    all_namespaces | grep -E "^$1-(pc|sw|d[0-9]+)\$" || true
}

# A switch namespace carries the marker, so labs are told apart from other
# namespaces that merely look alike.
is_lab() {
    [ -e "/run/netns/$1-sw" ] &&
        grep -q "alias $marker\$" <<<"$(ip -n "$1-sw" -d link show lo 2>/dev/null)"
}

lab_names() {
    local ns
    for ns in $(all_namespaces | grep -E -- '-sw$' || true); do
        if is_lab "${ns%-sw}"; then echo "${ns%-sw}"; fi
    done
}

# A lab made by `with` keeps its guard process in the switch namespace for as
# long as the run lasts.
is_owned() {
    [ -n "$(ip netns pids "$1-sw" 2>/dev/null)" ]
}

# Processes in the given namespaces, this shell excepted; one pass over /proc
# for all of them (ip netns pids makes one per namespace).
ns_pids() {
    local ids
    ids=$(cd /run/netns && stat -L -c '%d:%i' -- "$@" 2>/dev/null) || true
    [ -n "$ids" ] || return 0
    stat -L -c '%d:%i %n' /proc/[0-9]*/ns/net 2>/dev/null |
        awk -v ids="$ids" -v skip="$$ $BASHPID" '
            BEGIN { split(ids, a, "\n"); for (i in a) want[a[i]] = 1; split(skip, b, " "); for (i in b) self[b[i]] = 1 }
            ($1 in want) { split($2, p, "/"); if (!(p[3] in self)) print p[3] }'
}

no_pids() {
    [ -z "$(ns_pids "$@")" ]
}

# Stops every process in the lab and deletes its namespaces, the switch last:
# it is made first, so a lab that exists at all can always be found by it.
lab_down() {
    local lab=$1 spare_switch=${2:-}
    local all=() ns
    mapfile -t all < <(lab_namespaces "$lab")
    local stop=() delete=()
    for ns in "${all[@]}"; do
        if [ "$ns" = "$lab-sw" ]; then
            [ -n "$spare_switch" ] || stop+=("$ns")
        else
            stop+=("$ns")
            delete+=("$ns")
        fi
    done
    if [ ${#stop[@]} -gt 0 ] && ! no_pids "${stop[@]}"; then
        # shellcheck disable=SC2046
        kill -TERM $(ns_pids "${stop[@]}") 2>/dev/null || true
        if ! poll 100 no_pids "${stop[@]}"; then
            # shellcheck disable=SC2046
            kill -KILL $(ns_pids "${stop[@]}") 2>/dev/null || true
            poll 100 no_pids "${stop[@]}" || true
        fi
    fi
    [ ${#delete[@]} -eq 0 ] || printf 'netns del %s\n' "${delete[@]}" | ip -force -batch - 2>/dev/null || true
    if [ -e "/run/netns/$lab-sw" ]; then ip netns del "$lab-sw" 2>/dev/null || true; fi
    [ -z "$(lab_namespaces "$lab")" ]
}

# ---- building a lab --------------------------------------------------------

devices=1
segments=1
prefix=vl
pc_dhcp=0
device_addrs=()
pc_conditions=()
readonly known_conditions='rp-loose rp-strict default-route nft-drop nft-stateful nft-refuse-out port-held no-link adapter-down no-address second-address two-segments unplugged alias-address one-segment bridged'

parse_options() {
    while [ $# -gt 0 ]; do
        case $1 in
            --devices)
                [ $# -ge 2 ] || usage
                devices=$2
                shift 2
                ;;
            --segments)
                [ $# -ge 2 ] || usage
                segments=$2
                shift 2
                ;;
            --name)
                [ $# -ge 2 ] || usage
                prefix=$2
                shift 2
                ;;
            --pc-dhcp)
                pc_dhcp=1
                shift
                ;;
            --device-addrs)
                [ $# -ge 2 ] || usage
                read -r -a device_addrs <<<"$2"
                shift 2
                ;;
            --pc-condition)
                [ $# -ge 2 ] || usage
                known_condition "$2" || fail "unknown PC condition: $2 (one of: $known_conditions)"
                pc_conditions+=("$2")
                shift 2
                ;;
            *) fail "unknown option: $1 (see lab.sh --help)" ;;
        esac
    done
    if ! [[ $devices =~ ^[0-9]+$ ]] || [ "$devices" -lt 1 ] || [ "$devices" -gt $max_devices ]; then
        fail "--devices takes 1..$max_devices"
    fi
    devices=$((10#$devices))
    [[ $segments =~ ^[12]$ ]] || fail "--segments takes 1 or 2"
    # Names stay within the 15 characters of an interface name: prefix, five
    # hex digits, and a role of at most four ("-d200").
    [[ $prefix =~ ^[a-z0-9]{1,5}$ ]] || fail "--name takes 1-5 characters of a-z, 0-9"
    [ ${#device_addrs[@]} -le "$devices" ] || fail "--device-addrs lists more addresses than devices"
    local a
    for a in "${device_addrs[@]}"; do
        [[ $a =~ ^([0-9]{1,3}\.){3}[0-9]{1,3}/[0-9]{1,2}$ ]] || fail "not an address with prefix length: $a"
    done
}

# Filled by plan_lab, in device order.
dev_ns=()
dev_seg=()
dev_addr=()
dev_mac=()
pc_ifs=()
pc_addrs=()
pc_macs=()

# Sets `mac`: locally administered, one kind byte, a two-byte number.
mac_of() {
    printf -v mac '02:1b:%02x:00:%02x:%02x' "$1" $(($2 / 256)) $(($2 % 256))
}

plan_lab() {
    local lab=$1 i seg
    pc_ifs=(eth0)
    pc_addrs=(198.51.100.10/24)
    local mac
    mac_of 16 1
    pc_macs=("$mac")
    if [ "$segments" -eq 2 ]; then
        pc_ifs+=(eth1)
        pc_addrs+=(192.0.2.10/24)
        mac_of 16 2
        pc_macs+=("$mac")
    fi
    # On each segment the devices alternate between 203.0.113.0/24 and a /24
    # of their own in 198.18.0.0/15: none shares a subnet with the PC, and
    # more than one foreign subnet shows up on a segment.
    local on_segment=(0 0 0)
    for ((i = 1; i <= devices; i++)); do
        seg=$(((i - 1) % segments + 1))
        on_segment[seg]=$((on_segment[seg] + 1))
        dev_ns+=("$lab-d$i")
        dev_seg+=("$seg")
        mac_of 32 "$i"
        dev_mac+=("$mac")
        if [ "$i" -le ${#device_addrs[@]} ]; then
            dev_addr+=("${device_addrs[i - 1]}")
        elif [ $((on_segment[seg] % 2)) -eq 1 ]; then
            dev_addr+=("203.0.113.$((20 + i))/24")
        else
            dev_addr+=("198.18.$i.$((20 + i))/24")
        fi
    done
}

lab_environment() {
    local lab=$1
    echo "VANTOR_LAB=1"
    echo "VANTOR_LAB_NAME=$lab"
    echo "VANTOR_LAB_SWITCH=$lab-sw"
    echo "VANTOR_LAB_SEGMENTS=$segments"
    echo "VANTOR_LAB_PC=$lab-pc"
    echo "VANTOR_LAB_PC_IFS=${pc_ifs[*]}"
    echo "VANTOR_LAB_PC_ADDRS=${pc_addrs[*]}"
    echo "VANTOR_LAB_PC_MACS=${pc_macs[*]}"
    echo "VANTOR_LAB_PC_DHCP=$pc_dhcp"
    echo "VANTOR_LAB_DEVICES=${dev_ns[*]}"
    echo "VANTOR_LAB_DEVICE_IFS=$(printf 'eth0 %.0s' "${dev_ns[@]}" | sed 's/ $//')"
    echo "VANTOR_LAB_DEVICE_ADDRS=${dev_addr[*]}"
    echo "VANTOR_LAB_DEVICE_MACS=${dev_mac[*]}"
    echo "VANTOR_LAB_DEVICE_SEGMENTS=${dev_seg[*]}"
    echo "VANTOR_LAB_SCRIPT=$self"
}

# Replies come from subnets the receiver has no route to, and a new namespace
# inherits the host's reverse path filter (often 2, loose): it would drop them.
# Set before the namespace gets its interfaces, which copy the default.
no_rp_filter() {
    nsenter --net="/run/netns/$1" sysctl -q -w net.ipv4.conf.all.rp_filter=0 net.ipv4.conf.default.rp_filter=0
}

links_ready() {
    local ns=$1
    # veth ends are usable once the kernel has marked them operationally up;
    # bridges are left out: their own state does not hold up forwarding.
    # (Output is taken whole: grep -q closing the pipe early would fail `ip`.)
    local links
    links=$(ip -o -n "$ns" link show type veth 2>/dev/null)
    [ -n "$links" ] && grep -qv 'state UP' <<<"$links" && return 1
    if [ "$ns" = "$lab-sw" ]; then
        links=$(bridge -n "$ns" link show 2>/dev/null)
        [ -n "$links" ] && grep -qv 'state forwarding' <<<"$links" && return 1
    fi
    return 0
}

# Creates the switch namespace under a fresh name; sets `lab`. The marker
# comes later (mark_lab): `clean` must not take a lab whose guard has not
# started yet for one left behind.
claim_name() {
    local tries id
    for ((tries = 0; tries < 50; tries++)); do
        id=$(od -An -N3 -tx1 /dev/urandom | tr -d ' \n')
        lab=$prefix${id:0:5}
        [ -e "/run/netns/$lab-sw" ] && continue
        if ip netns add "$lab-sw" 2>/dev/null; then
            return 0
        fi
        # A failure without a clash means namespaces cannot be made here.
        [ -e "/run/netns/$lab-sw" ] || skip
    done
    fail "no free lab name"
}

mark_lab() {
    ip -n "$lab-sw" link set lo alias "$marker" up
}

# One `ip -batch` per namespace: a lab of many devices is built in a fraction
# of the time one command per step takes.
build_lab() {
    local sw=$lab-sw pc=$lab-pc i s ns lft=
    ip netns exec "$sw" true 2>/dev/null || skip
    [ "$pc_dhcp" -eq 0 ] || lft=" valid_lft 3600 preferred_lft 3600"
    printf 'netns add %s\n' "$pc" "${dev_ns[@]}" | ip -batch -
    for ns in "$pc" "${dev_ns[@]}"; do no_rp_filter "$ns"; done
    {
        for ((s = 1; s <= segments; s++)); do
            # A switch does not run the host's packet filter; left on, it
            # costs every forwarded frame a pass through netfilter, time the
            # emulated fleet then takes from the PC side.
            echo "link add br$s type bridge stp_state 0 nf_call_iptables 0 nf_call_ip6tables 0 nf_call_arptables 0"
            echo "link set br$s up"
            echo "link add pc$s type veth peer name ${pc_ifs[s - 1]} address ${pc_macs[s - 1]} netns $pc"
            echo "link set pc$s master br$s up"
        done
        for ((i = 1; i <= devices; i++)); do
            echo "link add d$i type veth peer name eth0 address ${dev_mac[i - 1]} netns ${dev_ns[i - 1]}"
            echo "link set d$i master br${dev_seg[i - 1]} up"
        done
    } | ip -n "$sw" -batch -
    {
        echo "link set lo up"
        for ((s = 1; s <= segments; s++)); do
            echo "addr add ${pc_addrs[s - 1]} dev ${pc_ifs[s - 1]}$lft"
            echo "link set ${pc_ifs[s - 1]} up"
        done
    } | ip -n "$pc" -batch -
    for ((i = 1; i <= devices; i++)); do
        printf '%s\n' "link set lo up" "addr add ${dev_addr[i - 1]} dev eth0" "link set eth0 up" |
            ip -n "${dev_ns[i - 1]}" -batch -
    done
    for ns in "$sw" "$pc" "${dev_ns[@]}"; do
        poll 200 links_ready "$ns" || fail "links in $ns did not come up"
    done
}

# ---- PC conditions ---------------------------------------------------------
# What real desktops do to a scan's answers, given to a lab and taken away
# again, so that one lab serves a table of them. Everything happens inside
# the lab's own namespaces: never a rule, sysctl or route of the host's.

readonly nft_table=vantorlab
readonly holder_marker=vantor-lab-port-holder

known_condition() {
    [[ " $known_conditions " == *" $1 "* ]]
}

in_pc() {
    ip netns exec "$lab-pc" "$@"
}

pc_adapters() {
    ip -o -n "$lab-pc" link show type veth 2>/dev/null | awk -F': ' '{sub(/@.*/, "", $2); print $2}'
}

lab_segments() {
    ip -o -n "$lab-sw" link show type bridge 2>/dev/null | grep -c .
}

need_two_segments() {
    [ "$(lab_segments)" -eq 2 ] || fail "PC condition $1 needs a lab with --segments 2"
}

set_rp_filter() {
    local value=$1 args=() a
    args+=("net.ipv4.conf.all.rp_filter=$value")
    for a in $(pc_adapters); do args+=("net.ipv4.conf.$a.rp_filter=$value"); done
    nsenter --net="/run/netns/$lab-pc" sysctl -q -w "${args[@]}"
}

holder_pids() {
    local pid
    for pid in $(ns_pids "$lab-pc"); do
        if tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline" | grep -q -- "$holder_marker"; then echo "$pid"; fi
    done
}

port_held() {
    local held
    held=$(in_pc ss -Hlun 'sport = :50000' 2>/dev/null)
    [ -n "$held" ]
}

bridge_forwards() {
    ip -n "$lab-pc" -o link show br0 2>/dev/null | grep -q 'state UP'
}

port_free() {
    ! port_held
}

no_carrier() {
    [ "$(in_pc cat /sys/class/net/eth0/carrier 2>/dev/null)" != 1 ]
}

last_device() {
    all_namespaces | grep -E "^$lab-d[0-9]+\$" | sed "s/^$lab-d//" | sort -n | tail -1
}

# The bridge a device's switch port hangs on: br1 or br2.
device_bridge() {
    ip -o -n "$lab-sw" link show "d$1" 2>/dev/null | sed -n 's/.* master \(br[0-9]\).*/\1/p'
}

nft_drop_rules() {
    cat <<EOF
table inet $nft_table {
    chain input {
        type filter hook input priority filter; policy accept;
        udp dport 50000 counter drop
    }
}
EOF
}

nft_refuse_out_rules() {
    cat <<EOF
table inet $nft_table {
    chain output {
        type filter hook output priority filter; policy accept;
        oifname "eth0" udp dport 60000 counter drop
    }
}
EOF
}

no_ipv4_address() {
    [ -z "$(ip -n "$lab-pc" -4 -o addr show dev eth0 2>/dev/null)" ]
}

# The shape of most host firewalls: what the PC did not ask for is dropped.
# A device's answer is a broadcast to another port than the request left
# from, so connection tracking does not count it as related.
nft_stateful_rules() {
    cat <<EOF
table inet $nft_table {
    chain input {
        type filter hook input priority filter; policy drop;
        ct state established,related accept
        iif "lo" accept
    }
}
EOF
}

condition_on() {
    local c=$1 i other
    case $c in
        rp-loose) set_rp_filter 2 ;;
        rp-strict) set_rp_filter 1 ;;
        default-route)
            need_two_segments "$c"
            ip -n "$lab-pc" route replace default via 192.0.2.1 dev eth1
            ;;
        nft-drop) nft_drop_rules | in_pc nft -f - ;;
        nft-stateful) nft_stateful_rules | in_pc nft -f - ;;
        nft-refuse-out) nft_refuse_out_rules | in_pc nft -f - ;;
        port-held)
            # setsid: it outlives this command, until `off` or the lab's end.
            in_pc setsid python3 -c 'import signal, socket
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
s.bind(("", 50000))
signal.pause()' "$holder_marker" </dev/null >/dev/null 2>&1 &
            poll 200 port_held || fail "the program meant to hold UDP port 50000 did not bind it"
            ;;
        no-link)
            ip -n "$lab-sw" link set pc1 down
            poll 200 no_carrier || fail "eth0 kept its link"
            ;;
        adapter-down) ip -n "$lab-pc" link set eth0 down ;;
        no-address)
            ip -n "$lab-pc" -4 addr flush dev eth0
            poll 200 no_ipv4_address || fail "eth0 kept an IPv4 address"
            ;;
        unplugged) ip -n "$lab-sw" link del pc1 ;;
        alias-address | second-address) ip -n "$lab-pc" addr add 203.0.113.5/24 dev eth0 ;;
        one-segment)
            need_two_segments "$c"
            ip -n "$lab-sw" link set pc2 master br1
            ;;
        bridged)
            printf '%s\n' "link add br0 type bridge stp_state 0 forward_delay 0" "link set eth0 master br0" \
                "addr del 198.51.100.10/24 dev eth0" "addr add 198.51.100.10/24 dev br0" "link set br0 up" |
                ip -n "$lab-pc" -batch -
            poll 200 bridge_forwards || fail "the PC's bridge did not come up"
            ;;
        two-segments)
            need_two_segments "$c"
            i=$(last_device)
            other=br1
            [ "$(device_bridge "$i")" != br1 ] || other=br2
            printf '%s\n' "link add d${i}x type veth peer name eth1 netns $lab-d$i" \
                "link set d${i}x master $other up" | ip -n "$lab-sw" -batch -
            printf '%s\n' "addr add 198.19.$i.$((20 + i))/24 dev eth1" "link set eth1 up" | ip -n "$lab-d$i" -batch -
            poll 200 links_ready "$lab-d$i" || fail "the device's second interface did not come up"
            ;;
    esac
}

condition_off() {
    local c=$1 i pids
    case $c in
        rp-loose | rp-strict) set_rp_filter 0 ;;
        default-route) ip -n "$lab-pc" route del default 2>/dev/null || true ;;
        nft-drop | nft-stateful | nft-refuse-out) in_pc nft delete table inet "$nft_table" 2>/dev/null || true ;;
        port-held)
            pids=$(holder_pids)
            # shellcheck disable=SC2086
            [ -z "$pids" ] || kill -TERM $pids 2>/dev/null || true
            poll 200 port_free || fail "UDP port 50000 stayed held"
            ;;
        no-link)
            ip -n "$lab-sw" link set pc1 up
            poll 200 links_ready "$lab-pc" || fail "eth0 did not get its link back"
            ;;
        adapter-down)
            ip -n "$lab-pc" link set eth0 up
            poll 200 links_ready "$lab-pc" || fail "eth0 did not come up"
            ;;
        no-address) ip -n "$lab-pc" addr replace 198.51.100.10/24 dev eth0 ;;
        two-segments)
            i=$(last_device)
            ip -n "$lab-sw" link del "d${i}x" 2>/dev/null || true
            ;;
        unplugged)
            local mac
            mac_of 16 1
            ip -n "$lab-sw" link show pc1 >/dev/null 2>&1 ||
                printf '%s\n' "link add pc1 type veth peer name eth0 address $mac netns $lab-pc" \
                    "link set pc1 master br1 up" | ip -n "$lab-sw" -batch -
            printf '%s\n' "addr replace 198.51.100.10/24 dev eth0" "link set eth0 up" | ip -n "$lab-pc" -batch -
            poll 200 links_ready "$lab-pc" || fail "eth0 did not come back"
            ;;
        alias-address | second-address) ip -n "$lab-pc" addr del 203.0.113.5/24 dev eth0 2>/dev/null || true ;;
        one-segment) ip -n "$lab-sw" link set pc2 master br2 ;;
        bridged)
            printf '%s\n' "link del br0" "addr replace 198.51.100.10/24 dev eth0" | ip -n "$lab-pc" -batch -
            ;;
    esac
}

cmd_condition() {
    [ $# -eq 3 ] || usage
    local name=$1 how=$2 c=$3
    [[ $how =~ ^(on|off)$ ]] || fail "condition takes on or off"
    known_condition "$c" || fail "unknown PC condition: $c (one of: $known_conditions)"
    need_namespaces
    is_lab "$name" || fail "no lab named $name"
    lab=$name
    "condition_$how" "$c"
}

# ---- commands --------------------------------------------------------------

lab=
child=
guard=

on_exit() {
    local rc=$?
    trap '' INT TERM HUP
    set +e
    if [ -n "$lab" ] && ! lab_down "$lab"; then
        echo "lab.sh: could not remove all of lab $lab" >&2
        [ "$rc" -ne 0 ] || rc=1
    fi
    exit "$rc"
}

on_signal() {
    trap '' INT TERM HUP
    # COMMAND runs in the background, where INT is ignored; TERM reaches it.
    if [ -n "$child" ]; then kill -TERM "$child" 2>/dev/null || true; fi
    exit $((128 + $1))
}

start_guard() {
    # Removes the lab should this script die without running its traps
    # (SIGKILL, say from a test timeout): it waits for the end of a pipe that
    # only this script holds open. It is forked off (setsid --fork) so that it
    # is no child of this script: ctest kills a timed-out test's whole tree of
    # children, and a process group kill would reach it too. It lives in the
    # switch namespace, so `clean` can tell the lab is still owned.
    exec {guard}> >(exec nsenter --net="/run/netns/$lab-sw" setsid --fork "$BASH" "$self" __guard "$lab" >/dev/null 2>&1)
}

cmd_with() {
    local opts=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        opts+=("$1")
        shift
    done
    [ $# -ge 2 ] || usage
    shift
    parse_options "${opts[@]}"
    need_namespaces
    trap on_exit EXIT
    trap 'on_signal 2' INT
    trap 'on_signal 15' TERM
    trap 'on_signal 1' HUP
    claim_name
    start_guard
    mark_lab
    plan_lab "$lab"
    build_lab
    local c
    for c in "${pc_conditions[@]}"; do condition_on "$c"; done
    local line
    while IFS= read -r line; do export "${line?}"; done < <(lab_environment "$lab")
    ip netns exec "$lab-pc" "$@" <&0 {guard}>&- &
    child=$!
    local rc=0
    wait "$child" || rc=$?
    child=
    exit "$rc"
}

cmd_up() {
    parse_options "$@"
    need_namespaces
    trap on_exit EXIT
    trap 'on_signal 2' INT
    trap 'on_signal 15' TERM
    trap 'on_signal 1' HUP
    claim_name
    mark_lab
    plan_lab "$lab"
    build_lab
    local c
    for c in "${pc_conditions[@]}"; do condition_on "$c"; done
    lab_environment "$lab" | sed -E "s/^([A-Z_]+)=(.*)\$/export \\1='\\2'/"
    echo "lab $lab is up; remove it with: $self down $lab" >&2
    lab=
}

cmd_down() {
    [ $# -eq 1 ] || usage
    need_namespaces
    [ -n "$(lab_namespaces "$1")" ] || fail "no lab named $1"
    lab_down "$1" || fail "could not remove all of lab $1"
}

cmd_list() {
    [ $# -eq 0 ] || usage
    need_namespaces
    local l owner bridges devs
    for l in $(lab_names); do
        # Labs of runs in parallel may go while this looks at them.
        bridges=$(ip -o -n "$l-sw" link show type bridge 2>/dev/null) || continue
        owner=none
        is_owned "$l" && owner=running
        devs=$(lab_namespaces "$l" | grep -c -- '-d[0-9]*$' || true)
        printf '%s devices=%s segments=%s with-run=%s\n' "$l" "$devs" "$(grep -c . <<<"$bridges")" "$owner"
    done
}

cmd_clean() {
    prefix=
    while [ $# -gt 0 ]; do
        case $1 in
            --name)
                [ $# -ge 2 ] || usage
                prefix=$2
                shift 2
                ;;
            *) fail "unknown option: $1 (see lab.sh --help)" ;;
        esac
    done
    [ -z "$prefix" ] || [[ $prefix =~ ^[a-z0-9]{1,5}$ ]] || fail "--name takes 1-5 characters of a-z, 0-9"
    need_namespaces
    local l status=0
    for l in $(lab_names); do
        [[ $l == "$prefix"* ]] || continue
        is_owned "$l" && continue
        echo "removing lab $l" >&2
        lab_down "$l" || status=1
    done
    return "$status"
}

cmd_guard() {
    local lab=$1
    while read -r _; do :; done
    lab_down "$lab" spare-switch
}

main() {
    [ $# -ge 1 ] || usage
    local cmd=$1
    shift
    case $cmd in
        with) cmd_with "$@" ;;
        up) cmd_up "$@" ;;
        down) cmd_down "$@" ;;
        list) cmd_list "$@" ;;
        clean) cmd_clean "$@" ;;
        condition) cmd_condition "$@" ;;
        __guard) cmd_guard "$@" ;;
        -h | --help | help) usage 0 ;;
        *) fail "unknown command: $cmd (see lab.sh --help)" ;;
    esac
}

main "$@"
