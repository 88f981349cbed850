// SPDX-License-Identifier: Apache-2.0
// Package managers here do not replace a running program's files from under
// a check of their own, so there is nothing to mark.
#include "net/running_mark.h"

namespace vantor {

RunningMark::RunningMark() = default;
RunningMark::~RunningMark() = default;

}  // namespace vantor
