// SPDX-License-Identifier: Apache-2.0
// The application object: one tool per user, then the main window for the
// run, and the manual on F1.
#pragma once

#include <QString>
#include <memory>

#include "net/network_runtime.h"

class QSettings;
class QUrl;
class QWidget;

namespace vantor {

class Application {
public:
    struct Options {
        std::shared_ptr<const AdapterSource> adapters = std::make_shared<SystemAdapterSource>();
        NetworkRuntime::Options network;
        QString instanceName;  // empty: the user's own
    };

    Application();
    explicit Application(Options options);

    // The whole run on the user-interface thread; returns the exit code:
    // 0 after the window closed or after handing over to a running tool,
    // the fatal exit code when the network could not start or failed.
    int Run();

    // Brings the running tool forward: its window restored if minimised,
    // then whatever it shows on top (a dialog, a box, or the window) raised.
    static void BringToFront(QWidget* mainWindow);
    // Opens the bundled manual; false when none was found or none could be
    // opened (the user was told).
    static bool OnHelp();
    // Opens an address with the desktop's own program. Where there is none (a
    // lean desktop, a minimal install) a box says so with `failureText`,
    // whose %1 is the address to open by hand; false then.
    static bool OpenPage(QWidget* owner, const QUrl& url, const QString& failureText);
    static QString ManualPath();

    // The user's settings of the tool: an INI file in the user's
    // configuration folder on every platform, so that QSettings::setPath
    // moves it (tests keep theirs in a folder of their own).
    static std::unique_ptr<QSettings> UserSettings();
    // The main window where it was when the last run ended, if that place is
    // still on a screen; otherwise it stays where it would open.
    static void RestoreWindowPlace(QWidget& window);
    static void SaveWindowPlace(const QWidget& window);

private:
    Options options_;
};

}  // namespace vantor
