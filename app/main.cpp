// SPDX-License-Identifier: Apache-2.0
#include <QApplication>
#include <cstring>
#include <string>

#include "app/application.h"
#include "app/print_text.h"
#include "i18n/translations.h"
#include "net/running_mark.h"
#include "vantor/version.h"

namespace {

const char* const HelpText =
    "vantor - find QX9400 bridge devices on the local network and configure them\n"
    "\n"
    "USAGE\n"
    "  vantor [QT OPTIONS]\n"
    "  vantor --help | --version\n"
    "\n"
    "  Opens the tool's window; a second start brings the running one forward.\n"
    "  F1 opens the manual. Qt's own options apply, e.g. -platform xcb.\n"
    "  vantor-cli does the same from a terminal or a script.\n";

}  // namespace

int main(int argc, char** argv)
{
    // Answered before Qt starts, so neither needs a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            vantor::PrintText((std::string("vantor ") + vantor::VersionText + "\n").c_str());
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            vantor::PrintText(HelpText);
            return 0;
        }
    }
#ifdef Q_OS_WIN
    // The plugins shipped beside the program, whatever another vendor's Qt
    // tool set for the whole system: a plugin of another Qt build found
    // first stops the window from starting at all.
    qunsetenv("QT_PLUGIN_PATH");
    qunsetenv("QT_QPA_PLATFORM_PLUGIN_PATH");
#endif
    const vantor::RunningMark running;
    QApplication app(argc, argv);
    vantor::InstallTranslations();
    return vantor::Application().Run();
}
