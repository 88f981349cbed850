// SPDX-License-Identifier: Apache-2.0
#include "app/save_list_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <deque>

namespace vantor {
namespace {

// Yields a path and type for saving the device list, from a queued answer or else from a modal
// save dialog. The queue is one process-wide deque: SetNextAnswer appends and Ask takes from the
// front, so answers are used up in the order given. Those not yet taken stay for later calls until
// ResetSeam empties it.
std::deque<std::optional<SaveListDialog::Choice>>& Answers()
{
    static std::deque<std::optional<SaveListDialog::Choice>> answers;
    return answers;
}

}  // namespace

std::optional<SaveListDialog::Choice> SaveListDialog::Ask(QWidget* owner)
{
    if (!Answers().empty()) {
        auto answer = std::move(Answers().front());
        Answers().pop_front();
        return answer;
    }
    const QString csv = tr("CSV file (*.csv)");
    const QString json = tr("JSON file (*.json)");
    QFileDialog dialog(owner, tr("Save list as"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({csv, json});
    // The handler below runs only when a filter is picked, so the suffix for the filter offered
    // first is set here.
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    dialog.setDirectory(documents.isEmpty() ? QDir::homePath() : documents);
    dialog.selectFile(QStringLiteral("devices.csv"));
    // A name typed bare gets the extension of the type chosen last.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        dialog.setDefaultSuffix(filter == json ? QStringLiteral("json") : QStringLiteral("csv"));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // The type follows the filter, not the name: "list.csv" typed with the JSON filter chosen
    // gives that path with ListFileType::Json.
    return Choice{dialog.selectedFiles().front(),
                  dialog.selectedNameFilter() == json ? ListFileType::Json : ListFileType::Csv};
}

void SaveListDialog::SetNextAnswer(std::optional<Choice> answer)
{
    Answers().push_back(std::move(answer));
}

int SaveListDialog::AnswersLeft()
{
    return static_cast<int>(Answers().size());
}

void SaveListDialog::ResetSeam()
{
    Answers().clear();
}

}  // namespace vantor
