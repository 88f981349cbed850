#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# translations_current.sh LUPDATE TS... -- [-I INCLUDE-FOLDER] SOURCE...
# Fails when a text marked in the sources has no finished translation in a
# .ts file: lupdate brings a copy of each up to date, and what it adds is
# unfinished. The files themselves are left as they are.
set -euo pipefail
lupdate=$1
shift
ts=()
while [ "$1" != -- ]; do ts+=("$1"); shift; done
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for file in "${ts[@]}"; do
  copy=$work/$(basename "$file")
  cp "$file" "$copy"
  "$lupdate" -silent -locations none "$@" -ts "$copy"
  if grep -q 'type="unfinished"' "$copy"; then
    echo "$(basename "$file"): texts without a translation (run the update_translations target and translate them):"
    grep -B2 'type="unfinished"' "$copy" | grep '<source>' | sed 's/^ */  /'
    status=1
  fi
done
exit $status
