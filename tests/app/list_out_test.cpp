// SPDX-License-Identifier: Apache-2.0
// The list out of the window as a user takes it: Ctrl+C wherever the focus
// is, and "Save list as..." from the window menu, with the file dialog
// answered through its seam.
#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>

#include "app/save_list_dialog.h"
#include "support/wait.h"
#include "window_fixture.h"

namespace vantor::testing {
namespace {

namespace ids = ui::templates::main_window;
using Box = ui::MessageBox;

const QString Header = "IP Address\tDevice name\tMac Address\tFirmware version\tSerial number\n";
const QString GateRow = "198.51.100.21\tGate\t00:0A:1B:2C:3D:01\tV2.10.1\tSN-1\n";
// A tab and a line break from the device stay inside their cell.
const QString BarnRow = "203.0.113.22\tBarn\\x09cell\\x0Arow\t00:0A:1B:2C:3D:02\tV2.10.2\tSN-2\n";

QString ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class ListOut : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        SaveListDialog::ResetSeam();
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override
    {
        EXPECT_EQ(SaveListDialog::AnswersLeft(), 0) << "a file dialog the test answered did not open";
        SaveListDialog::ResetSeam();
        WindowTest::TearDown();
    }

    void OpenWithDevices()
    {
        OpenWindow();
        Answer(1, {198, 51, 100, 21}, "Gate");
        Answer(2, {203, 0, 113, 22}, "Barn\tcell\nrow");
        ASSERT_TRUE(WaitUntil([&] { return Rows() == 2; }));
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // F10, then a click on the entry, as a user chooses it; false when the
    // window menu has no such entry.
    bool ChooseInWindowMenu(const QString& entry)
    {
        // The offscreen platform gives the activation back to no window when
        // a menu closes; a window system gives it back to the window.
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        bool chosen = false;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) return;
            for (QAction* action : menu->actions()) {
                if (action->text() != entry) continue;
                chosen = true;
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        QTest::keyClick(window.get(), Qt::Key_F10);
        return chosen;
    }

    QTemporaryDir dir;
};

TEST_F(ListOut, CtrlCCopiesTheSelectedRowOrTheWholeList)
{
    OpenWithDevices();
    struct Case {
        const char* why;
        int focus;  // a control's id
        std::optional<int> selected;
        QString copied;
    };
    const Case cases[] = {
        {"a row chosen in the list", ids::DeviceList, 1, Header + BarnRow},
        {"nothing chosen", ids::DeviceList, std::nullopt, Header + GateRow + BarnRow},
        {"a row chosen, a button focused", ids::QuitButton, 0, Header + GateRow},
        {"nothing chosen, a button focused", ids::ScanButton, std::nullopt, Header + GateRow + BarnRow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        if (c.selected) {
            window->deviceList()->selectRow(*c.selected);
        } else {
            window->deviceList()->clearSelection();
        }
        Control(c.focus)->setFocus(Qt::TabFocusReason);
        QGuiApplication::clipboard()->setText("before");
        QTest::keyClick(Control(c.focus), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.copied);
    }

    // Columns dragged into another order leave the copy's order alone.
    window->deviceList()->horizontalHeader()->moveSection(2, 0);
    window->deviceList()->clearSelection();
    QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), Header + GateRow + BarnRow);

    // A new scan empties the list: only the header is left to copy.
    WaitForScanEnd();
    QTest::mouseClick(Control(ids::ScanButton), Qt::LeftButton);
    QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), Header);
    EXPECT_TRUE(Box::TakeRecorded().empty());
}

TEST_F(ListOut, SaveListAsWritesTheTypeTheNameOrTheDialogChose)
{
    OpenWithDevices();
    window->deviceList()->selectRow(0);  // saving takes the whole list all the same

    // A bare name: the type chosen in the dialog.
    SaveListDialog::SetNextAnswer(SaveListDialog::Choice{dir.filePath("devices"), ListFileType::Json});
    ASSERT_TRUE(ChooseInWindowMenu("&Save list as..."));
    QJsonParseError error;
    const QJsonArray json = QJsonDocument::fromJson(ReadFile(dir.filePath("devices")).toUtf8(), &error).array();
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    ASSERT_EQ(json.size(), 2);
    EXPECT_EQ(json[1].toObject(), (QJsonObject{{"ip", "203.0.113.22"},
                                               {"name", "Barn\tcell\nrow"},
                                               {"mac", "00:0A:1B:2C:3D:02"},
                                               {"firmware", "V2.10.2"},
                                               {"serial", "SN-2"}}));

    // The name's extension over the dialog's type.
    SaveListDialog::SetNextAnswer(SaveListDialog::Choice{dir.filePath("devices.csv"), ListFileType::Json});
    ASSERT_TRUE(ChooseInWindowMenu("&Save list as..."));
    EXPECT_EQ(ReadFile(dir.filePath("devices.csv")),
              "ip,name,mac,firmware,serial\n"
              "198.51.100.21,Gate,00:0A:1B:2C:3D:01,V2.10.1,SN-1\n"
              "203.0.113.22,Barn\\x09cell\\x0Arow,00:0A:1B:2C:3D:02,V2.10.2,SN-2\n");
    // Told to a screen reader where the focus is, which a file saved in
    // silence would leave guessing.
    QWidget* focus = window->focusWidget() != nullptr ? window->focusWidget() : window.get();
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(focus)->text(QAccessible::Description).endsWith(
        "List saved as " + QDir::toNativeSeparators(dir.filePath("devices.csv")) + "."));

    // Cancel: nothing written, nothing said.
    SaveListDialog::SetNextAnswer(std::nullopt);
    ASSERT_TRUE(ChooseInWindowMenu("&Save list as..."));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"devices", "devices.csv"}));
    EXPECT_TRUE(Box::TakeRecorded().empty());
}

TEST_F(ListOut, AFailedSaveSaysWhereAndWhatToDo)
{
    OpenWithDevices();
    const struct {
        const char* why;
        QString path;
    } cases[] = {
        {"a folder that is not there", dir.filePath("gone/devices.csv")},
        {"a folder in the file's place", dir.path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SaveListDialog::SetNextAnswer(SaveListDialog::Choice{c.path, ListFileType::Csv});
        ASSERT_TRUE(ChooseInWindowMenu("&Save list as..."));
        const auto boxes = Box::TakeRecorded();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].text.startsWith("The list could not be saved as " + QDir::toNativeSeparators(c.path) +
                                             ":\r"))
            << boxes[0].text.toStdString();
        EXPECT_TRUE(boxes[0].text.endsWith(
            "\rChoose a folder you may write to, or make room on the disk, and save the list again."));
        EXPECT_EQ(boxes[0].icon, Box::Icon::Warning);
        EXPECT_EQ(boxes[0].owner, window.get());
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// The dialog itself, as a person answers it: a name typed bare gets the
// extension of the file type chosen, so the name and the type agree.
TEST(SaveListDialogItself, ABareNameGetsTheChosenTypesExtension)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* why;
        int typeRow;  // in the file type list
        const char* typed;
        const char* saved;
        ListFileType chosen;
        ListFileType written;
    } cases[] = {
        {"CSV, offered first", 0, "devices", "devices.csv", ListFileType::Csv, ListFileType::Csv},
        {"JSON chosen", 1, "devices", "devices.json", ListFileType::Json, ListFileType::Json},
        {"a name with its own extension", 1, "list.csv", "list.csv", ListFileType::Json, ListFileType::Csv},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        bool answered = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            if (types == nullptr || name == nullptr) {
                dialog->reject();
                return;
            }
            answered = true;
            if (c.typeRow != types->currentIndex()) {
                types->setFocus();
                QTest::keyClick(types, c.typeRow > types->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
            }
            name->setText(dir.filePath(QString::fromLatin1(c.typed)));
            QTest::keyClick(name, Qt::Key_Return);
        });
        const auto choice = SaveListDialog::Ask(nullptr);
        ASSERT_TRUE(answered) << "the platform's own dialog came up, not Qt's";
        ASSERT_TRUE(choice.has_value());
        EXPECT_EQ(choice->path.toStdString(), dir.filePath(QString::fromLatin1(c.saved)).toStdString());
        EXPECT_EQ(choice->type, c.chosen);
        EXPECT_EQ(ListExport::TypeOf(choice->path, choice->type), c.written);
    }
}

}  // namespace
}  // namespace vantor::testing
