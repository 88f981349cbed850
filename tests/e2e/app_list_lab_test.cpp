// SPDX-License-Identifier: Apache-2.0
// The window's saved list against the CLI's scan of the same devices in the
// lab: one formatter, so the same file, whatever the devices call themselves.
#include <QSignalSpy>

#include <algorithm>

#include "app/main_window.h"
#include "app/save_list_dialog.h"
#include "window_lab_fixture.h"
#include "ui/message_box.h"

namespace vantor::e2e {
namespace {

using vantor::testing::WaitUntil;

class ListInLab : public WindowLabTest {
protected:
    ListInLab() : WindowLabTest(lab::TwoSegments) {}
    void SetUp() override
    {
        WindowLabTest::SetUp();
        SaveListDialog::ResetSeam();
    }
    void TearDown() override
    {
        SaveListDialog::ResetSeam();
        WindowLabTest::TearDown();
    }
};

// The header first, then the rows in the order the devices happened to answer.
QStringList RowsAsideTheirOrder(const QString& csv)
{
    QStringList lines = csv.split('\n');
    EXPECT_EQ(lines.takeLast(), QString()) << "the last line ends too";
    if (lines.isEmpty()) return lines;
    const QString header = lines.takeFirst();
    std::sort(lines.begin(), lines.end());
    lines.prepend(header);
    return lines;
}

TEST_F(ListInLab, TheWindowsSavedCsvIsTheCliScansCsv)
{
    // Texts a spreadsheet would run, that would split a cell or a row, and
    // that are no ASCII at all; on both segments of the PC.
    StartSim(0, {Device("02:EA:00:00:00:21", "203.0.113.41", "=cmd|' /C calc'!A0"),
                 Device("02:EA:00:00:00:22", "192.0.2.42", "comma, \"quoted\"\ttab\nline")});
    StartSim(1, {Device("02:EA:00:00:00:23", "10.20.30.43", QStringLiteral("Z\u00fcrich \u5317\u4eac \u202eevil"))});
    constexpr int Devices = 3;

    QString saved;
    {
        NetworkRuntime network;
        MainWindow window(network);
        ASSERT_TRUE(window.Initialise());
        window.show();
        QSignalSpy finished(&window, &MainWindow::scanFinished);
        ASSERT_TRUE(finished.wait(15000));
        ASSERT_EQ(window.deviceModel().rowCount(), Devices);
        SaveListDialog::SetNextAnswer(SaveListDialog::Choice{FilePath("window.csv"), ListFileType::Csv});
        window.OnSaveList();
        EXPECT_EQ(SaveListDialog::AnswersLeft(), 0);
        // The CLI listens on the reply port the window holds until it closes.
        window.reject();
        QFile file(FilePath("window.csv"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        saved = QString::fromUtf8(file.readAll());
    }
    EXPECT_TRUE(Box::TakeRecorded().empty());

    const lab::RunResult cli = RunProgram(QStringLiteral(VANTOR_CLI_PATH), {"scan", "--format", "csv", "--timeout", "3"});
    ASSERT_EQ(cli.code, 0) << cli.err.toStdString();
    const QString& printed = cli.out;

    const QStringList rows = RowsAsideTheirOrder(saved);
    ASSERT_EQ(rows.size(), Devices + 1) << saved.toStdString();
    EXPECT_EQ(rows, RowsAsideTheirOrder(printed)) << "window:\n" << saved.toStdString() << "cli:\n"
                                                 << printed.toStdString();
    EXPECT_TRUE(rows.contains("203.0.113.41,'=cmd|' /C calc'!A0,02:EA:00:00:00:21,fw-=cmd|' /C calc'!A0,"
                              "SN-=cmd|' /C calc'!A0"));
}

}  // namespace
}  // namespace vantor::e2e
