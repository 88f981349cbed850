// SPDX-License-Identifier: Apache-2.0
#include <QLineEdit>

#include <gtest/gtest.h>

#include "dialogs/secret_text.h"

namespace vantor::dialogs {
namespace {

TEST(WipeText, LeavesASharedTextToItsOtherHolders)
{
    // The device table keeps the reported password for the next time the
    // dialog opens: a dialog's copy going away must not blank it.
    QString reported = QStringLiteral("Secret-42");
    reported.detach();
    for (int round = 0; round < 2; ++round) {
        QString copy = reported;
        WipeText(copy);
        EXPECT_TRUE(copy.isEmpty());
        EXPECT_EQ(reported, "Secret-42");
    }
    WipeText(reported);
    EXPECT_TRUE(reported.isEmpty());
}

TEST(WipeField, EmptiesTheFieldAndTheMemberReadFromIt)
{
    QLineEdit field;
    field.setEchoMode(QLineEdit::Password);
    field.insert(QStringLiteral("Secret-42"));
    QString exchanged = field.text();
    WipeField(field, exchanged);
    EXPECT_TRUE(field.text().isEmpty());
    EXPECT_TRUE(exchanged.isEmpty());
}

}  // namespace
}  // namespace vantor::dialogs
