// SPDX-License-Identifier: Apache-2.0
// GoogleTest entry for widget tests: widgets need a QApplication, and the
// offscreen platform gives one without a display. The process gets a runtime
// folder of its own, so a test never meets a Vantor the user has open, and
// keeps its settings there, so it never reads or changes the user's.
#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/selected_tests.h"

int main(int argc, char** argv)
{
    // Also when ctest runs the binary to list its tests, with no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir runtime;
    if (!runtime.isValid() || !qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()))) return 1;
    QStandardPaths::setTestModeEnabled(true);
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        for (const auto scope : {QSettings::UserScope, QSettings::SystemScope}) {
            QSettings::setPath(format, scope, runtime.path());
        }
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return vantor::testing::RunSelectedTests();
}
