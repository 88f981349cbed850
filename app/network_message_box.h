// The network runtime says what went wrong; this is how the window shows it.
#pragma once

#include "net/user_message.h"

class QWidget;

namespace vantor {

// A box with the OK button only and no icon, as every network failure is shown.
void ShowNetworkMessage(QWidget* owner, const UserMessage& message);

}  // namespace vantor
