// SPDX-License-Identifier: Apache-2.0
#include "ui/icons.h"

#include <QFile>

namespace vantor::ui {

QString IconPath(int id)
{
    // SVG where Qt draws it, PNGs drawn from the same files where it cannot.
    return QStringLiteral(":/icons/%1" VANTOR_ICON_SUFFIX).arg(id);
}

QIcon LoadIcon(int id)
{
    const QString path = IconPath(id);
    // QIcon of a missing file is not null, so a wrong id would paint nothing
    // without anyone noticing; an empty icon says so.
    if (!QFile::exists(path)) return {};
    return QIcon(path);
}

}  // namespace vantor::ui
