// SPDX-License-Identifier: Apache-2.0
// Where the device list is saved and as what: the platform's save dialog,
// with a seam a test answers instead of a person.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <optional>

#include "app/list_export.h"

class QWidget;

namespace vantor {

class SaveListDialog {
    Q_DECLARE_TR_FUNCTIONS(SaveListDialog)
public:
    struct Choice {
        QString path;
        ListFileType type = ListFileType::Csv;  // of the file type chosen in the dialog
        friend bool operator==(const Choice&, const Choice&) = default;
    };

    // Asks for a file, a CSV file offered first; nothing when cancelled.
    // A name typed without an extension gets the chosen type's.
    static std::optional<Choice> Ask(QWidget* owner);

    // Test seam: while answers are queued, Ask shows no dialog and returns
    // the next one (nothing stands for Cancel).
    static void SetNextAnswer(std::optional<Choice> answer);
    static int AnswersLeft();
    static void ResetSeam();
};

}  // namespace vantor
