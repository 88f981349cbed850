#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Drives the generated bash completions as bash does on TAB: sets COMP_WORDS
# and COMP_CWORD, calls the function `complete` names, reads COMPREPLY.
# Usage: bash_completion_test.sh FOLDER (holding vantor-cli and vantor-sim)
set -uo pipefail
dir=$1
failed=0
passed=0

# expect PROGRAM "WORDS BEFORE THE CURSOR" "CURRENT WORD" "EXPECTED REPLIES"
expect() {
  local program=$1 before=$2 current=$3 want=$4
  (
    # shellcheck source=/dev/null
    source "$dir/$program"
    local function
    function=$(complete -p "$program" | sed -E 's/.*-F ([^ ]+) .*/\1/')
    read -r -a COMP_WORDS <<<"$program $before"
    COMP_WORDS+=("$current")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    "$function" "$program" "$current" "${COMP_WORDS[COMP_CWORD - 1]}"
    got="${COMPREPLY[*]-}"
    if [ "$got" != "$want" ]; then
      printf 'FAIL %s [%s|%s]: got "%s", want "%s"\n' "$program" "$before" "$current" "$got" "$want"
      exit 1
    fi
  ) && passed=$((passed + 1)) || failed=$((failed + 1))
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
touch "$tmp/fleet.json" "$tmp/fleet.log"

# The program's commands and options, then a command's own options.
expect vantor-cli "" "" "scan watch version ping link set-ip adapters doctor help --help --version"
expect vantor-cli "" "s" "scan set-ip"
expect vantor-cli "" "--v" "--version"
expect vantor-cli "ping 02:00:5E:10:00:01" "--s" "--size --scan-timeout"
expect vantor-cli "set-ip 02:00:5E:10:00:01 --dhcp" "--pa" "--password-stdin"
expect vantor-cli "scan --timeout 3" "--f" "--format"
# A value is the user's to type: nothing offered after an option that takes one.
expect vantor-cli "scan --timeout" "" ""
# The formats are a fixed few, and differ between commands.
expect vantor-cli "scan --format" "" "table json csv jsonl"
expect vantor-cli "scan --format" "j" "json jsonl"
expect vantor-cli "watch --format" "" "jsonl table"
expect vantor-cli "version 02:00:5E:10:00:01 --format" "" "table json csv"
expect vantor-cli "adapters --format" "" "table json csv jsonl"
# set-ip takes jsonl only with --plan; the parser, not the completion, says so.
expect vantor-cli "set-ip --plan plan.csv --format" "" "table json csv jsonl"
expect vantor-cli "watch" "--" "--interval --interface --format --help"
expect vantor-cli "adapters" "--" "--format --help"
expect vantor-cli "help" "l" "link"
expect vantor-cli "set-ip --plan" "$tmp/fleet.j" "$tmp/fleet.json"
expect vantor-cli "bogus" "--" ""
# The emulator has no commands; its file options complete file names.
expect vantor-sim "" "--d" "--devices --dhcp-pool --delay"
expect vantor-sim "--devices 3" "--al" "--allow-host-network"
expect vantor-sim "--config" "$tmp/fleet.j" "$tmp/fleet.json"
expect vantor-sim "--seed" "" ""

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
