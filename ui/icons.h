// SPDX-License-Identifier: Apache-2.0
// The program's icons, addressed by their numbers as the windows' templates
// name them. Each is a scalable picture, drawn sharp at any size and pixel
// ratio.
#pragma once

#include <QIcon>
#include <QString>

namespace vantor::ui {

namespace icon_id {
inline constexpr int Application = 128;  // the bridge device: windows, About box, desktop entry
inline constexpr int Scan = 130;
inline constexpr int Ok = 133;
inline constexpr int Cancel = 134;  // also Close
inline constexpr int Quit = 139;
inline constexpr int Refresh = 244;
inline constexpr int StartTest = 250;
inline constexpr int Suggest = 255;  // "Suggest settings"
}  // namespace icon_id

// ":/icons/<id>.svg"; the resource exists for the ids above only.
QString IconPath(int id);
// An empty icon for an unknown id.
QIcon LoadIcon(int id);

}  // namespace vantor::ui
