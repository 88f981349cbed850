// SPDX-License-Identifier: Apache-2.0
#include "dialogs/link_test_dialog.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include "dialogs/dialog_words.h"
#include "dialogs/link_test_dialog_template.h"
#include "protocol/reply_format.h"
#include "protocol/requests.h"
#include "report/device_text.h"
#include "ui/announce.h"
#include "ui/message_box.h"

namespace vantor::dialogs {

namespace ids = ui::templates::link_test_dialog;
using ui::MessageBox;

namespace {

// The report's lines end in "\r\n"; the field breaks lines at "\n".
QString AsShown(QString report)
{
    report.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    report.replace(u'\r', u'\n');
    return report;
}

QString AsKept(QString shown)
{
    return shown.replace(u'\n', QStringLiteral("\r\n"));
}

}  // namespace

LinkTestDialog::LinkTestDialog(DeviceChannel& channel, QWidget* owner)
    : TemplateDialog(ui::templates::LinkTestDialog, owner),
      channel_(channel),
      wait_(channel, [this](const SlotAnswer& answer) { OnAnswer(answer); })
{
    SetButtonSlot(ids::StartButton, &LinkTestDialog::StartTest);
}

bool LinkTestDialog::DoDataExchange(bool save)
{
    auto* detail = controls().get<QPlainTextEdit>(ids::Detail);
    auto* status = controls().get<QLineEdit>(ids::Status);
    if (save) {
        detailText = AsKept(detail->toPlainText());
        testStatusText = status->text();
    } else {
        detail->setPlainText(AsShown(detailText));
        status->setText(testStatusText);
        status->setCursorPosition(0);  // a long text shows its beginning
    }
    return true;
}

void LinkTestDialog::StartTest()
{
    if (testRunning()) {
        MessageBox::Show(this, TestStillRunningWords(), WarningCaption(), MessageBox::Icon::Warning);
        return;
    }
    // Nothing here is typed by the user: the fields are only shown.
    testStatusText = PleaseWaitWords();
    detailText.clear();
    DoDataExchange(false);

    const Bytes request = BuildLinkTestRequest(channel_.localMac(), deviceMac);
    wait_.Start(ReplyKind::LinkTest, deviceMac, request, deviceArrival);
}

void LinkTestDialog::done(int result)
{
    wait_.Stop();
    TemplateDialog::done(result);
}

void LinkTestDialog::OnAnswer(const SlotAnswer& answer)
{
    // The slot was armed for a link-test answer, so only one can come.
    const auto* link = std::get_if<LinkReplyResult>(&answer);
    if (!link) return;
    testStatusText = LinkStatusWords(*link);
    detailText = DeviceText(LinkReport(*link));
    DoDataExchange(false);
    // The focus stays where the test was started, away from the status.
    ui::Announce(this, testStatusText);
}

}  // namespace vantor::dialogs
