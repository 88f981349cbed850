# SPDX-License-Identifier: Apache-2.0
# Sourced by the Windows test scripts.
# until_true SECONDS COMMAND...: polls COMMAND until it succeeds, or fails
# after SECONDS.
until_true() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}
