#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Runs a command inside a fresh network namespace with only loopback up, so
# nothing it does can reach the host's interfaces. Test harnesses build their
# lab namespaces from inside it.
set -euo pipefail
if [ "${VANTOR_ISOLATED:-}" = 1 ]; then exec "$@"; fi
inner='ip link set lo up && exec "$@"'
if unshare --net true 2>/dev/null; then
  exec unshare --net env VANTOR_ISOLATED=1 bash -c "$inner" bash "$@"
elif unshare --net --map-root-user true 2>/dev/null; then
  exec unshare --net --map-root-user env VANTOR_ISOLATED=1 bash -c "$inner" bash "$@"
fi
echo "Cannot create a private network namespace (run as root, or enable user namespaces)." >&2
exit 1
