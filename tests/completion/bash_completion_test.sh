#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Drives the generated bash completions as bash does on TAB: sets COMP_WORDS
# and COMP_CWORD, calls the function `complete` names, reads COMPREPLY and the
# options the function gave bash for this completion (compopt, recorded).
# Usage: bash_completion_test.sh FOLDER (holding vantor-cli and vantor-sim)
set -uo pipefail
dir=$1
failed=0
passed=0

# complete_words PROGRAM "WORDS BEFORE THE CURSOR" "CURRENT WORD": the replies,
# one a line, then "compopt:" and what the function asked of compopt.
complete_words() {
  local program=$1 before=$2 current=$3
  (
    # shellcheck source=/dev/null
    source "$dir/$program"
    asked=
    # Outside a real completion compopt refuses; here it records.
    compopt() { local IFS=' '; asked+="$* "; }
    local function
    function=$(complete -p "$program" | sed -E 's/.*-F ([^ ]+) .*/\1/')
    read -r -a COMP_WORDS <<<"$program $before"
    COMP_WORDS+=("$current")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    "$function" "$program" "$current" "${COMP_WORDS[COMP_CWORD - 1]}"
    [ ${#COMPREPLY[@]} -eq 0 ] || printf '%s\n' "${COMPREPLY[@]}"
    printf 'compopt:%s\n' "$asked"
  )
}

# expect PROGRAM "WORDS BEFORE THE CURSOR" "CURRENT WORD" "EXPECTED REPLIES":
# the replies as one line, separated by spaces.
expect() {
  local got
  got=$(complete_words "$1" "$2" "$3" | grep -v '^compopt:' | paste -sd ' ')
  if [ "$got" = "$4" ]; then
    passed=$((passed + 1))
  else
    printf 'FAIL %s [%s|%s]: got "%s", want "%s"\n' "$1" "$2" "$3" "$got" "$4"
    failed=$((failed + 1))
  fi
}

# expect_files PROGRAM "WORDS BEFORE THE CURSOR" "CURRENT WORD" NAME...: file
# names, each one reply however many spaces it holds, handed to bash as file
# names (so it quotes them and ends a directory with "/" instead of a space).
expect_files() {
  local program=$1 before=$2 current=$3; shift 3
  local got want
  # In the order the folder lists them, which is the file system's.
  got=$(complete_words "$program" "$before" "$current" | LC_ALL=C sort)
  want=$( ([ $# -eq 0 ] || printf '%s\n' "$@"); echo 'compopt:-o filenames ')
  want=$(LC_ALL=C sort <<<"$want")
  if [ "$got" = "$want" ]; then
    passed=$((passed + 1))
  else
    printf 'FAIL %s [%s|%s]:\n got:  %s\n want: %s\n' "$program" "$before" "$current" \
      "$(tr '\n' '|' <<<"$got")" "$(tr '\n' '|' <<<"$want")"
    failed=$((failed + 1))
  fi
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
touch "$tmp/fleet.json" "$tmp/fleet.log"
mkdir "$tmp/site plans" "$tmp/site plans/north"
touch "$tmp/site plans/hall 2.csv"

# The program's commands and options, then a command's own options.
expect vantor-cli "" "" "scan watch version ping link set-ip adapters doctor help --help --version"
expect vantor-cli "" "s" "scan set-ip"
expect vantor-cli "" "--v" "--version"
expect vantor-cli "ping 02:00:5E:10:00:01" "--s" "--size --scan-timeout"
expect vantor-cli "set-ip 02:00:5E:10:00:01 --dhcp" "--pa" "--password-stdin"
expect vantor-cli "set-ip --plan site.csv" "--fo" "--force --format"
expect vantor-cli "scan --timeout 3" "--f" "--format"
# A value is the user's to type: nothing offered after an option that takes one.
expect vantor-cli "scan --timeout" "" ""
expect vantor-cli "scan --timeout =" "" ""
expect vantor-cli "scan" "--timeout=" ""
# The formats are a fixed few, and differ between commands.
expect vantor-cli "scan --format" "" "table json csv jsonl"
expect vantor-cli "scan --format" "j" "json jsonl"
expect vantor-cli "watch --format" "" "jsonl table"
expect vantor-cli "version 02:00:5E:10:00:01 --format" "" "table json csv"
expect vantor-cli "adapters --format" "" "table json csv jsonl"
# "--format=": bash splits the word at "=" (the cursor right after it, or a
# value begun), or, without "=" in COMP_WORDBREAKS, keeps it whole.
expect vantor-cli "scan --format" "=" "table json csv jsonl"
expect vantor-cli "scan --format =" "j" "json jsonl"
expect vantor-cli "version 02:00:5E:10:00:01 --format =" "" "table json csv"
expect vantor-cli "scan" "--format=j" "--format=json --format=jsonl"
expect vantor-cli "watch" "--format=" "--format=jsonl --format=table"
expect vantor-cli "adapters" "--help=" ""
# set-ip takes jsonl only with --plan; the parser, not the completion, says so.
expect vantor-cli "set-ip --plan plan.csv --format" "" "table json csv jsonl"
expect vantor-cli "watch" "--" "--interval --interface --format --output --help"
expect vantor-cli "adapters" "--" "--format --output --help"
expect vantor-cli "help" "l" "link"
expect vantor-cli "bogus" "--" ""
# File names: whole, with their spaces, typed plain, quoted or with
# backslashes; a directory is handed back for bash to end with "/".
expect_files vantor-cli "set-ip --plan" "$tmp/fleet.j" "$tmp/fleet.json"
expect_files vantor-cli "set-ip --plan" "$tmp/site" "$tmp/site plans"
expect_files vantor-cli "set-ip --plan" "$tmp/site\\ pl" "$tmp/site plans"
expect_files vantor-cli "set-ip --plan" "'$tmp/site pl" "$tmp/site plans"
expect_files vantor-cli "set-ip --plan" "$tmp/site plans/" "$tmp/site plans/hall 2.csv" "$tmp/site plans/north"
expect_files vantor-cli "set-ip --plan =" "$tmp/site plans/h" "$tmp/site plans/hall 2.csv"
expect_files vantor-cli "set-ip --plan" "$tmp/nothing"
expect_files vantor-cli "scan --format csv --output" "$tmp/site plans/h" "$tmp/site plans/hall 2.csv"
# The emulator has no commands; its file options complete file names.
expect vantor-sim "" "--d" "--devices --dhcp-pool --delay"
expect vantor-sim "--devices 3" "--al" "--allow-host-network"
expect_files vantor-sim "--config" "$tmp/fleet.j" "$tmp/fleet.json"
expect_files vantor-sim "--log" "$tmp/site plans/h" "$tmp/site plans/hall 2.csv"
expect vantor-sim "--seed" "" ""
expect vantor-sim "" "--seed=" ""

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
