// SPDX-License-Identifier: Apache-2.0
#include "foreground.h"

namespace vantor {

void LetServerTakeForeground(qintptr) {}

}  // namespace vantor
