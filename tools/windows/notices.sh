#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The third-party notices of the Windows folder (packaging/windows/third-party.list):
#   tools/windows/notices.sh gather FOLDER   copies them into FOLDER/notices
#   tools/windows/notices.sh check FOLDER    fails, naming the file, when a
#                                            file below FOLDER/bin has no
#                                            notice there
# FOLDER is the one tools/windows/build.sh gathers.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
list=${VANTOR_NOTICE_LIST:-$root/packaging/windows/third-party.list}
if [ $# -ne 2 ] || { [ "$1" != gather ] && [ "$1" != check ]; }; then
  echo "usage: tools/windows/notices.sh gather|check FOLDER" >&2
  exit 2
fi
mode=$1
folder=$2

declare -A source_of=()
globs=()
needs=()
while read -r kind first rest; do
  case $kind in
    '' | '#'*) ;;
    notice) source_of[$first]=$rest ;;
    file) globs+=("$first"); needs+=("$rest") ;;
    *) echo "$list: a row of an unknown kind: $kind" >&2; exit 2 ;;
  esac
done <"$list"

if [ "$mode" = gather ]; then
  mkdir -p "$folder/notices"
  cp "$root/packaging/windows/notices/README.txt" "$folder/notices/"
  for name in "${!source_of[@]}"; do
    if [ ! -f "${source_of[$name]}" ]; then
      echo "notices: ${source_of[$name]} is missing (for notices/$name); its Debian package is in tools/debian-packages.txt" >&2
      exit 1
    fi
    cp "${source_of[$name]}" "$folder/notices/$name"
  done
  exit 0
fi

missing=0
say() { echo "notices: $*" >&2; missing=1; }
[ -f "$folder/notices/README.txt" ] || say "notices/README.txt is missing"
shopt -s nocasematch
while read -r file; do
  case $file in vantor.exe | vantor-cli.exe | vantor-sim.exe) continue ;; esac
  row=-1
  for i in "${!globs[@]}"; do
    # shellcheck disable=SC2053 # the list's patterns are patterns
    if [[ $file == ${globs[$i]} ]]; then row=$i; break; fi
  done
  if [ "$row" -lt 0 ]; then
    say "bin/$file is shipped without a notice: give it a row in ${list#"$root"/}"
    continue
  fi
  for name in ${needs[$row]}; do
    [ -n "${source_of[$name]:-}" ] || say "${list#"$root"/}: bin/$file needs $name, which no notice row names"
    [ -f "$folder/notices/$name" ] || say "bin/$file needs notices/$name, which is missing"
  done
done < <(cd "$folder/bin" && find . -type f | sed 's|^\./||' | sort)
exit "$missing"
