#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Asks the generated zsh and fish completions what they offer, with the
# descriptions they show. fish answers itself (complete -C); zsh's script runs
# as the completion function it is, with its completion builtins recording
# what they were given.
# Usage: zsh_fish_completion_test.sh FOLDER (holding zsh/ and fish/)
set -uo pipefail
dir=$1
failed=0
passed=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
touch "$tmp/plan one.csv"

check() {
  local label=$1 got=$2 want=$3
  if grep -qxF -- "$want" <<<"$got"; then
    passed=$((passed + 1))
  else
    printf 'FAIL %s: no line "%s" in:\n%s\n' "$label" "$want" "$got"
    failed=$((failed + 1))
  fi
}

# zsh_offers PROGRAM WORD...: what the completion offers with the cursor on
# the last word, one "builtin: argument" a line.
zsh_offers() {
  local program=$1; shift
  zsh -f -c '
    script=$1; shift
    _describe() { local name=$4; print -rl -- "${(@P)name}"; }
    compadd() { [[ $1 == -- ]] && shift; print -rl -- "$@"; }
    _files() { print -r -- "(files)"; }
    _message() { print -r -- "(message) $1"; }
    complete_here() { words=("$@"); CURRENT=$#; source $script; }
    complete_here "$@"
  ' zsh "$dir/zsh/_$program" "$program" "$@" 2>&1
}

fish_offers() {
  fish --no-config -c "source $dir/fish/$1.fish; complete -C '$2'" 2>&1
}

for f in "$dir"/zsh/_*; do
  if zsh -n "$f"; then passed=$((passed + 1)); else echo "FAIL zsh -n $f"; failed=$((failed + 1)); fi
done

# Each row: shell, program, the words up to the cursor (the last one is being
# typed), a line that must be among the offers.
while IFS='|' read -r shell program words want; do
  [ -n "$shell" ] || continue
  case $shell in
    zsh)
      read -r -a w <<<"$words"
      [ "${words: -1}" = " " ] && w+=("")
      got=$(zsh_offers "$program" "${w[@]}")
      ;;
    fish) got=$(fish_offers "$program" "$program $words") ;;
  esac
  check "$shell $program [$words]" "$got" "${want//\\t/$'\t'}"
done <<ROWS
zsh|vantor-cli| |scan:list the devices that answer a scan
zsh|vantor-cli| |version:show a device's firmware version, serial number and MAC address
zsh|vantor-cli| |--version:show the version
zsh|vantor-cli|scan --|--timeout:seconds to wait for answers (default 3)
zsh|vantor-cli|scan --|--format:table (default), json, csv or jsonl
zsh|vantor-cli|scan --format |jsonl
zsh|vantor-cli|scan --timeout |(message) S: seconds to wait for answers (default 3)
zsh|vantor-cli|set-ip --plan |(files)
zsh|vantor-cli|help |link:have a device test its wireless link and show its report
zsh|vantor-sim|--|--devices:Make N devices (1 to 1000000, default 1)
zsh|vantor-sim|--config |(files)
fish|vantor-cli|sc|scan\tlist the devices that answer a scan
fish|vantor-cli|ver|version\tshow a device's firmware version, serial number and MAC address
fish|vantor-cli|scan --f|--format\ttable (default), json, csv or jsonl
fish|vantor-cli|scan --format j|jsonl\ttable (default), json, csv or jsonl
fish|vantor-cli|scan --ti|--timeout\tS: seconds to wait for answers (default 3)
fish|vantor-cli|help l|link\thave a device test its wireless link and show its report
fish|vantor-cli|set-ip --plan $tmp/plan|$tmp/plan one.csv
fish|vantor-sim|--dev|--devices\tN: Make N devices (1 to 1000000, default 1)
fish|vantor-sim|--al|--allow-host-network\tStart even in the machine's own network namespace, or in one with a default route
ROWS

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
