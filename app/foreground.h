// SPDX-License-Identifier: Apache-2.0
// A second start asks the running window to come to the front. Windows lets
// only the process the user started last take the foreground; it may give
// that right to the running one, which it reaches through `pipe`, the
// connected local socket's descriptor. Elsewhere the window manager decides,
// and this does nothing.
#pragma once

#include <QtGlobal>

namespace vantor {

void LetServerTakeForeground(qintptr pipe);

}  // namespace vantor
