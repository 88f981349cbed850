#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The licence line at the top of every tracked source, build and script file.
#   tools/spdx.sh --check   lists the files without one; fails if there are any
#   tools/spdx.sh --add     writes it into them (below a #! line, if any)
set -euo pipefail
cd "$(dirname "$0")/.."
tag='SPDX-License-Identifier: Apache-2.0'

# The comment that starts the line in FILE, or nothing for a file the line does
# not belong in (documents, data, pictures).
comment_for() {
  case $1 in
    *.cpp | *.h | *.hpp | *.cc | *.h.in) echo '//' ;;
    *.sh | *.py | *.cmake | */CMakeLists.txt | CMakeLists.txt | debian/rules | *.desktop) echo '#' ;;
    *.1) echo '.\"' ;;
    *)
      # Scripts without an extension: told by their #! line.
      if head -c 2 "$1" 2>/dev/null | grep -q '^#!'; then echo '#'; fi
      ;;
  esac
}

has_tag() { head -n 5 "$1" | grep -qF "$tag"; }

missing=()
while IFS= read -r -d '' file; do
  [ -f "$file" ] && [ ! -L "$file" ] || continue
  comment=$(comment_for "$file")
  [ -n "$comment" ] || continue
  has_tag "$file" && continue
  missing+=("$file")
  if [ "${1:-}" = --add ]; then
    line="$comment $tag"
    tmp=$(mktemp)
    if head -n 1 "$file" | grep -q '^#!'; then
      { head -n 1 "$file"; printf '%s\n' "$line"; tail -n +2 "$file"; } >"$tmp"
    else
      { printf '%s\n' "$line"; cat "$file"; } >"$tmp"
    fi
    # Keeps the file's mode (scripts stay executable).
    cat "$tmp" >"$file"
    rm -f "$tmp"
  fi
done < <(git ls-files -z)

case ${1:-} in
  --add)
    [ ${#missing[@]} -eq 0 ] || printf 'added to %s\n' "${missing[@]}"
    ;;
  --check)
    [ ${#missing[@]} -eq 0 ] && exit 0
    printf '%s\n' "${missing[@]}"
    exit 1
    ;;
  *)
    echo "usage: $0 --check | --add" >&2
    exit 2
    ;;
esac
