// SPDX-License-Identifier: Apache-2.0
// The window's words for the diagnosis: the box that tells, once per run,
// what stands in the way of the devices' answers, and the full report under
// "Diagnose..." with a button that copies it (for a colleague or IT).
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>

#include "protocol/diagnosis.h"

class QPlainTextEdit;

namespace vantor {

// The box's text: what, why, the fix, and where the full report is.
QString FindingMessageText(const diagnosis::Finding& finding, std::uint16_t port);

class DiagnosisDialog : public QDialog {
    Q_OBJECT
public:
    DiagnosisDialog(const QString& report, QWidget* parent);

    QString reportText() const;

private:
    void CopyReport();

    QPlainTextEdit* text_ = nullptr;
};

}  // namespace vantor
