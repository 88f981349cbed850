#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds labs inside a lab and checks that each one goes away completely
# (namespaces and the processes in them) however its run ends: the command
# fails, the script gets SIGTERM, or SIGKILL leaves the work to its guard.
# Also checks the skip without root and the hand-use commands.
#   cleanup_test.sh LAB_SH
set -euo pipefail

lab_sh=$1
work=$(mktemp -d)
failures=0
lab_pid=

# Whatever fails on the way, no lab made here may outlive the test: their
# names would stay behind as empty files in /run/netns.
finish() {
    if [ -n "$lab_pid" ]; then kill -TERM "$lab_pid" 2>/dev/null || true; fi
    wait
    "$lab_sh" clean --name ct >/dev/null 2>&1 || true
    "$lab_sh" clean --name cu >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap finish EXIT

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Bounded poll for conditions that no event announces.
poll() {
    local tries=$1
    shift
    while ! "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.05
    done
}

namespaces_of() {
    ip netns list 2>/dev/null | awk '{print $1}' | grep -E "^$1-" || true
}

gone() {
    [ -z "$(namespaces_of "$1")" ]
}

alive() {
    [ -r "/proc/$1/stat" ] && [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" != Z ]
}

none_alive() {
    local pid
    for pid in "$@"; do
        if alive "$pid"; then return 1; fi
    done
}

# The command a lab runs while the test ends it from outside: a process in
# each device namespace, all pids and the lab's name written down, then wait.
# shellcheck disable=SC2016 # expanded by the lab's bash
holder='
for d in $VANTOR_LAB_DEVICES; do
    ip netns exec "$d" sleep infinity &
    echo $! >>"$1/pids"
done
echo $$ >>"$1/pids"
echo "$VANTOR_LAB_NAME" >"$1/name.new" && mv "$1/name.new" "$1/name"
wait'

# Runs a holder lab in the background; sets `lab_pid`, `name`, `pids`.
start_holder() {
    local dir=$1
    shift
    mkdir -p "$dir"
    "$lab_sh" with "$@" -- bash -c "$holder" holder "$dir" &
    lab_pid=$!
    if ! poll 400 test -e "$dir/name"; then
        fail "holder lab did not start"
        return 1
    fi
    name=$(cat "$dir/name")
    mapfile -t pids <"$dir/pids"
    [ -n "$(namespaces_of "$name")" ] || fail "holder lab $name has no namespaces"
}

# ---- the command fails: its status comes back, nothing stays -------------
rc=0
# shellcheck disable=SC2016
"$lab_sh" with --devices 2 --segments 2 --name ct -- \
    bash -c 'echo "$VANTOR_LAB_NAME" >"$1"; exit 3' failing "$work/failed" || rc=$?
[ "$rc" -eq 3 ] || fail "a failing command's status 3 came back as $rc"
name=$(cat "$work/failed")
gone "$name" || fail "after a failing command these remain: $(namespaces_of "$name")"

# ---- SIGTERM while the command runs ---------------------------------------
if start_holder "$work/term" --devices 2 --name ct; then
    kill -TERM "$lab_pid"
    rc=0
    wait "$lab_pid" || rc=$?
    lab_pid=
    [ "$rc" -eq 143 ] || fail "after SIGTERM the status is $rc, not 143"
    gone "$name" || fail "after SIGTERM these remain: $(namespaces_of "$name")"
    none_alive "${pids[@]}" || fail "after SIGTERM processes of the lab still run"
fi

# ---- SIGKILL to the script and all it started, as ctest does on a timeout:
# the guard removes the lab ---------------------------------------------------
tree() {
    local child
    for child in $(pgrep -P "$1"); do tree "$child"; done
    echo "$1"
}
if start_holder "$work/kill" --devices 2 --name ct; then
    kill -STOP "$lab_pid"
    # shellcheck disable=SC2046
    kill -KILL $(tree "$lab_pid")
    wait "$lab_pid" 2>/dev/null || true
    lab_pid=
    poll 400 gone "$name" || fail "after SIGKILL these remain: $(namespaces_of "$name")"
    poll 200 none_alive "${pids[@]}" || fail "after SIGKILL processes of the lab still run"
fi

# ---- no root, or no namespaces: the skip line and 77 ----------------------
copy=$work/lab.sh
cp "$lab_sh" "$copy"
chmod 755 "$work" "$copy"
rc=0
out=$(setpriv --reuid=65534 --regid=65534 --clear-groups "$copy" with -- true 2>&1) || rc=$?
[ "$rc" -eq 77 ] || fail "without root the status is $rc, not 77"
[ "$out" = 'skipped: needs root for network namespaces' ] || fail "without root it says: $out"
if unshare --user --map-root-user true 2>/dev/null; then
    # Root of a user namespace of its own: may not mount, so cannot make one.
    rc=0
    out=$(unshare --user --map-root-user "$copy" with -- true 2>&1) || rc=$?
    [ "$rc" -eq 77 ] || fail "where namespaces cannot be made the status is $rc, not 77"
    [ "$out" = 'skipped: needs root for network namespaces' ] || fail "where namespaces cannot be made it says: $out"
fi

# ---- up, list, clean, down --------------------------------------------------
vars=$("$lab_sh" up --devices 2 --segments 2 --name cu 2>/dev/null) || fail "up failed"
up_name=$(VANTOR_LAB_NAME='' && eval "$vars" && echo "$VANTOR_LAB_NAME")
[ "$(namespaces_of "$up_name" | wc -l)" -eq 4 ] || fail "up made: $(namespaces_of "$up_name")"
listed=$("$lab_sh" list) || fail "list failed"
grep -qx "$up_name devices=2 segments=2 with-run=none" <<<"$listed" || fail "list shows: $listed"

# A running `with` lab of the same prefix must survive clean.
start_holder "$work/owned" --name cu || true
owned=$name
"$lab_sh" clean --name cu 2>/dev/null || fail "clean failed"
gone "$up_name" || fail "clean left $(namespaces_of "$up_name")"
[ -n "$(namespaces_of "$owned")" ] || fail "clean removed the running lab $owned"
listed=$("$lab_sh" list) || fail "list failed"
grep -qx "$owned devices=1 segments=1 with-run=running" <<<"$listed" || fail "list shows: $listed"
kill -TERM "$lab_pid"
wait "$lab_pid" || true
lab_pid=
gone "$owned" || fail "the running lab stayed: $(namespaces_of "$owned")"

vars=$("$lab_sh" up --name cu 2>/dev/null) || fail "up failed"
up_name=$(VANTOR_LAB_NAME='' && eval "$vars" && echo "$VANTOR_LAB_NAME")
"$lab_sh" down "$up_name" || fail "down failed"
gone "$up_name" || fail "down left $(namespaces_of "$up_name")"
rc=0
"$lab_sh" down "$up_name" 2>/dev/null || rc=$?
[ "$rc" -ne 0 ] || fail "down of a lab that is gone reported success"

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "every lab went away"
