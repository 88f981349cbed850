// SPDX-License-Identifier: Apache-2.0
#include "app/application.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QUrl>

#include "app/single_instance.h"
#include "app/main_window.h"
#include "net/platform.h"
#include "ui/fatal_exit.h"
#include "ui/message_box.h"

namespace vantor {

namespace {

const QString WindowPositionKey = QStringLiteral("window/position");

}  // namespace

Application::Application() : Application(Options{}) {}

Application::Application(Options options) : options_(std::move(options)) {}

int Application::Run()
{
    SingleInstance instance(options_.instanceName.isEmpty() ? SingleInstance::DefaultName()
                                                            : options_.instanceName);
    if (instance.HandOverToRunning()) return 0;
    // The application's own use of the sockets library, for as long as it
    // runs; the network's start nests another in it (Windows).
    if (!platform::StartSocketsLibrary()) {
        ui::MessageBox::Show(nullptr, QStringLiteral("Windows sockets initialization failed."), {},
                             ui::MessageBox::Icon::Warning);
        return ui::FatalExitCode;
    }
    const auto library = qScopeGuard([] { platform::StopSocketsLibrary(); });

    NetworkRuntime network(options_.adapters, options_.network);
    MainWindow window(network);
    // F1 in any of the tool's windows, dialogs included.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), &window);
    help->setContext(Qt::ApplicationShortcut);
    QObject::connect(help, &QShortcut::activated, &window, [] { OnHelp(); });

    // Placed before it initialises, so a box shown then stands over it.
    RestoreWindowPlace(window);
    if (!window.Initialise()) return ui::FatalExitCode;
    // Found by a second start only while the window exists.
    QObject::connect(&instance, &SingleInstance::raiseRequested, &window, [&window] { BringToFront(&window); });
    instance.Listen();
    window.exec();
    instance.Close();
    if (!window.fatalFailure()) SaveWindowPlace(window);
    return window.fatalFailure() ? ui::FatalExitCode : 0;
}

void Application::BringToFront(QWidget* mainWindow)
{
    if (mainWindow->isMinimized()) mainWindow->showNormal();
    QWidget* top = QApplication::activeModalWidget();
    if (top == nullptr) top = mainWindow;
    top->raise();
    top->activateWindow();
}

QString Application::ManualPath()
{
    // Installed: PREFIX/bin beside PREFIX/share. A build tree keeps a copy in
    // its own share/, a level or two above its programs and tests.
    QDir dir(QCoreApplication::applicationDirPath());
    for (int up = 0; up < 3; ++up) {
        const QString path = dir.absoluteFilePath(QStringLiteral("../share/vantor/manual.html"));
        if (QFileInfo::exists(path)) return QDir::cleanPath(path);
        if (!dir.cdUp()) break;
    }
    return {};
}

bool Application::OnHelp()
{
    const QString path = ManualPath();
    if (path.isEmpty()) {
        ui::MessageBox::Show(QApplication::activeWindow(),
                             QCoreApplication::translate("Application",
                                                         "The manual is not installed with this copy of the tool."),
                             {},
                             ui::MessageBox::Icon::Information);
        return false;
    }
    return OpenPage(QApplication::activeWindow(), QUrl::fromLocalFile(path),
                    QCoreApplication::translate("Application",
                                                "The manual could not be opened: this PC has no program set up to "
                                                "open it.\n\nOpen this address in a web browser by hand:\n%1"));
}

bool Application::OpenPage(QWidget* owner, const QUrl& url, const QString& failureText)
{
    if (QDesktopServices::openUrl(url)) return true;
    ui::MessageBox::Show(owner, failureText.arg(url.toDisplayString()), {}, ui::MessageBox::Icon::Warning);
    return false;
}

std::unique_ptr<QSettings> Application::UserSettings()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vantor"),
                                       QStringLiteral("vantor"));
}

void Application::RestoreWindowPlace(QWidget& window)
{
    const QVariant saved = UserSettings()->value(WindowPositionKey);
    if (saved.typeId() != QMetaType::QPoint) return;
    const QPoint position = saved.toPoint();
    // The screens may have changed since: the middle of the title must be
    // on one of them, or the user could not take hold of the window.
    const QPoint title = position + QPoint(window.width() / 2, window.fontMetrics().height() / 2);
    if (QGuiApplication::screenAt(title) == nullptr) return;
    window.move(position);
}

void Application::SaveWindowPlace(const QWidget& window)
{
    const auto settings = UserSettings();
    settings->setValue(WindowPositionKey, window.pos());
    settings->sync();
}

}  // namespace vantor
