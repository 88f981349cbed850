// SPDX-License-Identifier: Apache-2.0
#include "ui/template_text.h"

#include <QCoreApplication>

#include "vantor/version.h"

namespace vantor::ui {

QString ControlObjectName(const ControlTemplate& control, int index)
{
    if (control.name != nullptr) return QString::fromLatin1(control.name);
    // A control without a name is one nothing refers to: a label or a frame.
    return QStringLiteral("item%1").arg(index);
}

QString TemplateText(const DialogTemplate& tmpl, const char* text)
{
    QString shown = QCoreApplication::translate(tmpl.context, text);
    if (shown.contains(QLatin1String("%1"))) shown = shown.arg(QLatin1String(VersionText));
    return shown;
}

}  // namespace vantor::ui
