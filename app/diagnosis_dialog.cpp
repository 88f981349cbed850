// SPDX-License-Identifier: Apache-2.0
#include "app/diagnosis_dialog.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "report/diagnosis_words.h"

namespace vantor {
namespace {

// Puts the diagnosis into words for the window, as a short message and as a full report.
// FindingMessageText builds the message from the finding's parts, using Sentence to capitalise
// them. DiagnosisDialog shows a finished report it is given, read-only, and can copy it to the
// clipboard.
QString Sentence(QString text)
{
    // An empty text has no first character to index.
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

}  // namespace

// Summary and reason arrive without a closing full stop, which is added here. The fix lines are
// joined unchanged, since they may hold commands, and their heading is left out when there are
// none.
QString FindingMessageText(const diagnosis::Finding& finding, std::uint16_t port)
{
    const report::FindingWords w = report::Words(finding, port, report::Front::Window);
    QString text = Sentence(w.summary) + QStringLiteral(".\n\n") + Sentence(w.why) + QStringLiteral(".");
    if (!w.fix.isEmpty()) {
        text += QStringLiteral("\n\n") + DiagnosisDialog::tr("To clear the way:") + QLatin1Char('\n') +
                w.fix.join(QLatin1Char('\n'));
    }
    return text + QStringLiteral("\n\n") + DiagnosisDialog::tr("\"Diagnose...\" in the window menu shows the whole report.");
}

DiagnosisDialog::DiagnosisDialog(const QString& report, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Diagnosis"));
    text_ = new QPlainTextEdit(report, this);
    text_->setReadOnly(true);
    // The report lines its fixes up in columns, and commands read best so.
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setAccessibleName(tr("Diagnosis report"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // ActionRole keeps the dialog open after copying; the Close button is what raises rejected().
    QPushButton* copy = buttons->addButton(tr("&Copy"), QDialogButtonBox::ActionRole);
    connect(copy, &QPushButton::clicked, this, &DiagnosisDialog::CopyReport);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(buttons);
    // Sized from the report's own font, so this must come after setFont. With an x 8 pixels wide
    // and lines of 16, the dialog opens at 800 by 384, buttons included.
    const QFontMetrics metrics(text_->font());
    resize(metrics.horizontalAdvance(QLatin1Char('x')) * 100, metrics.lineSpacing() * 24);
}

QString DiagnosisDialog::reportText() const
{
    return text_->toPlainText();
}

void DiagnosisDialog::CopyReport()
{
    QGuiApplication::clipboard()->setText(text_->toPlainText());
}

}  // namespace vantor
