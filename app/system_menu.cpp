// SPDX-License-Identifier: Apache-2.0
// Window managers other than Windows' own keep their window menus to
// themselves.
#include "app/system_menu.h"

namespace vantor {

bool AddSystemMenuItem(QWidget*, unsigned, const QString&, std::function<void()>)
{
    return false;
}

}  // namespace vantor
