#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Runs inside the lab (tools/screenshots.sh): every window in English, then
# the main window and the set address dialog in German, in Simplified
# Chinese and at twice the scale, each run under a virtual X server of its
# own with the language a user would have set.
#
#   shoot-all.sh SHOOTER OUTPUT-FOLDER
set -euo pipefail
shooter=$1
out=$2

# run SUFFIX VARIABLE=VALUE...: one run of the shooter in that environment.
run() {
  local suffix=$1
  shift
  env LANG=C.UTF-8 "$@" QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1920x1440x24 -dpi 96" "$shooter" "$out" "$suffix"
}

run "" LANGUAGE=en
run _de LANGUAGE=de
run _zh_CN LANGUAGE=zh_CN
run _200 LANGUAGE=en QT_SCALE_FACTOR=2
