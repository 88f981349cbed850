// SPDX-License-Identifier: Apache-2.0
// Pictures of the main window and every dialog for the documentation, taken
// from the real windows talking to emulated devices (run in the lab by
// tools/screenshots.sh). Writes PNG files into the folder it is given, in the
// language of the environment (LANGUAGE, LANG) as the tool would show it.
//
//   vantor-screenshots FOLDER [SUFFIX]
//
// With a suffix only the main window and the set address dialog are taken,
// each named with the suffix: "main_window_de.png". Without one, also the
// list with the keyboard's focus in a light and a dark palette, or, when 20
// devices or more answer (tools/screenshots/long-list-in-lab.sh), the list
// as it scrolls: "main_window_20.png".
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <cstdio>

#include "app/about_dialog.h"
#include "app/main_window.h"
#include "app/main_window_template.h"
#include "dialogs/dialog_words.h"
#include "dialogs/link_test_dialog.h"
#include "dialogs/link_test_dialog_template.h"
#include "dialogs/password_dialog.h"
#include "dialogs/password_dialog_template.h"
#include "dialogs/ping_test_dialog.h"
#include "dialogs/ping_test_dialog_template.h"
#include "dialogs/set_address_dialog.h"
#include "dialogs/set_address_dialog_template.h"
#include "dialogs/version_dialog.h"
#include "i18n/translations.h"
#include "report/device_text.h"
#include "ui/contrast.h"

namespace {

using namespace vantor;

QDir out;
QString suffix;
bool failed = false;

void Settle(int ms = 150)
{
    QTest::qWait(ms);
}

void Shoot(QWidget& w, const char* name)
{
    w.show();
    w.raise();
    Settle();
    const QString path = out.filePath(QString::fromLatin1(name) + suffix + ".png");
    if (!w.grab().save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        failed = true;
        return;
    }
    std::printf("%s\n", qPrintable(path));
}

template <class Condition>
bool WaitFor(Condition condition, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > ms) return false;
        QTest::qWait(20);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER [SUFFIX]\n", argv[0]);
        return 2;
    }
    out = QDir(QString::fromLocal8Bit(argv[1]));
    if (argc == 3) suffix = QString::fromLocal8Bit(argv[2]);
    const bool everyWindow = suffix.isEmpty();
    InstallTranslations();

    NetworkRuntime network;
    MainWindow window(network);
    if (!window.Initialise()) return 1;
    window.show();
    const DeviceTable& table = window.deviceModel().table();
    QSignalSpy finished(&window, &MainWindow::scanFinished);
    finished.wait(15000);
    if (table.deviceCount() == 0) {
        std::fprintf(stderr, "no devices answered\n");
        return 1;
    }
    window.deviceList()->selectRow(1 % table.deviceCount());
    Shoot(window, "main_window");
    if (everyWindow) {
        // The list as a keyboard user has it after Tab, in the light palette
        // and in a dark one; with a fleet of 20 or more, as it scrolls.
        window.deviceList()->clearSelection();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        window.controls()[ui::templates::main_window::QuitButton]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(window.deviceList(), Qt::Key_Down);
        Shoot(window, table.deviceCount() >= 20 ? "main_window_20" : "main_window_focus");
        if (table.deviceCount() < 20) {
            const QPalette light = window.palette();
            window.setPalette(ui::DarkSamplePalette());
            Shoot(window, "main_window_focus_dark");
            window.setPalette(light);
        }
    }

    const int row = 1 % table.deviceCount();
    const DeviceView device = *table.Device(row);

    {
        dialogs::SetAddressDialog d(network, &window);
        d.deviceMac = device.mac;
        d.deviceAddress = device.address;
        d.show();
        Settle();
        QTest::mouseClick(d.controls()[ui::templates::set_address_dialog::SuggestButton], Qt::LeftButton);
        Shoot(d, "set_address_dialog");
    }
    if (!everyWindow) {
        window.reject();
        return failed ? 1 : 0;
    }
    {
        dialogs::VersionDialog d(&window);
        d.firmwareVersionText = DeviceText(device.firmwareVersion);
        d.serialNumberText = DeviceText(device.serialNumber);
        d.deviceMac = device.mac;
        Shoot(d, "version_dialog");
    }
    {
        dialogs::PingTestDialog d(network, &window);
        d.deviceAddress = device.address;
        d.deviceMac = device.mac;
        d.show();
        Settle();
        namespace p = ui::templates::ping_test_dialog;
        auto* status = d.controls().get<QLineEdit>(p::Status);
        d.controls().get<QLineEdit>(p::PingCount)->setText("4");
        d.controls().get<QLineEdit>(p::PingSize)->setText("64");
        QTest::mouseClick(d.controls()[p::StartButton], Qt::LeftButton);
        WaitFor([&] { return status->text() != dialogs::PleaseWaitWords(); }, 5000);
        Shoot(d, "ping_test_dialog");
    }
    {
        dialogs::LinkTestDialog d(network, &window);
        d.deviceMac = device.mac;
        d.show();
        Settle();
        namespace l = ui::templates::link_test_dialog;
        auto* status = d.controls().get<QLineEdit>(l::Status);
        QTest::mouseClick(d.controls()[l::StartButton], Qt::LeftButton);
        WaitFor([&] { return status->text() != dialogs::PleaseWaitWords(); }, 5000);
        Shoot(d, "link_test_dialog");
    }
    {
        dialogs::PasswordDialog d(&window);
        d.show();
        QTest::keyClicks(d.controls()[ui::templates::password_dialog::Password], "secret");
        Shoot(d, "password_dialog");
    }
    {
        AboutDialog d(&window);
        Shoot(d, "about_dialog");
    }
    window.reject();
    return failed ? 1 : 0;
}
