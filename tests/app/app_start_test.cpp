// SPDX-License-Identifier: Apache-2.0
// The application's start and end: one tool per user, the fatal start-up
// failures and their exit code, the About box and the manual.
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include "app/about_dialog.h"
#include "app/single_instance.h"
#include "app/application.h"
#include "support/wait.h"
#include "ui/fatal_exit.h"
#include "window_fixture.h"

namespace vantor::testing {
namespace {

using Box = ui::MessageBox;

class AppTest : public WindowTest {
protected:
    Application::Options Options(FakeAdapters adapters = PcAdapters())
    {
        Application::Options o;
        o.adapters = std::make_shared<FakeAdapters>(std::move(adapters));
        o.network = LoopbackOptions();
        o.instanceName = instanceName;
        return o;
    }
    QString instanceName = QStringLiteral("vantor-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(replyPort);
};

TEST_F(AppTest, ASecondStartBringsTheFirstForwardAndEndsWithZero)
{
    SingleInstance running(instanceName);
    ASSERT_TRUE(running.Listen());
    QSignalSpy raised(&running, &SingleInstance::raiseRequested);
    EXPECT_EQ(Application(Options()).Run(), 0);
    EXPECT_TRUE(raised.wait(5000));
    EXPECT_TRUE(Box::TakeRecorded().empty()) << "a second start shows nothing";
    EXPECT_TRUE(NothingHappensFor(100, [&] { return requests.hasPendingDatagrams(); })) << "and sends nothing";
}

TEST_F(AppTest, AToolThatIsGoneIsNotFound)
{
    {
        SingleInstance crashed(instanceName);
        ASSERT_TRUE(crashed.Listen());
    }
    SingleInstance next(instanceName);
    EXPECT_FALSE(next.HandOverToRunning(500));
    EXPECT_TRUE(next.Listen());
}

// The user's tool in another session, with a runtime folder of its own (as
// when a test runs beside it), is neither found nor taken over.
TEST_F(AppTest, AToolInAnotherRuntimeFolderIsNeitherFoundNorTakenOver)
{
    const QByteArray ownFolder = qgetenv("XDG_RUNTIME_DIR");
    const QTemporaryDir otherFolder;
    ASSERT_TRUE(otherFolder.isValid());
    const auto inFolder = [](const QByteArray& folder) { qputenv("XDG_RUNTIME_DIR", folder); };
    const auto restore = qScopeGuard([&] { inFolder(ownFolder); });

    inFolder(QFile::encodeName(otherFolder.path()));
    SingleInstance other;
    ASSERT_TRUE(other.Listen());
    inFolder(ownFolder);
    SingleInstance own;
    EXPECT_FALSE(own.HandOverToRunning(500));
    EXPECT_TRUE(own.Listen());

    inFolder(QFile::encodeName(otherFolder.path()));
    QSignalSpy raised(&other, &SingleInstance::raiseRequested);
    EXPECT_TRUE(SingleInstance().HandOverToRunning(2000)) << "the other still answers in its own folder";
    EXPECT_TRUE(raised.wait(5000));
}

TEST_F(AppTest, BringingForwardRestoresAMinimisedWindow)
{
    MainWindow& w = OpenWindow();
    w.showMinimized();
    ASSERT_TRUE(w.isMinimized());
    Application::BringToFront(&w);
    EXPECT_FALSE(w.isMinimized());
    EXPECT_TRUE(w.isVisible());
}

TEST_F(AppTest, NoEthernetAdapterShowsWhyAndEndsWithTheFatalCode)
{
    EXPECT_EQ(Application(Options(FakeAdapters{})).Run(), ui::FatalExitCode);
    const auto boxes = Box::TakeRecorded();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, "Get local MAC failed!\r\nNo network adapters are connected");
    EXPECT_EQ(boxes.back().caption, "error");
    EXPECT_EQ(boxes.back().icon, Box::Icon::None);
    EXPECT_FALSE(requests.hasPendingDatagrams());
}

TEST_F(AppTest, ReplyPortHeldShowsTheBindFailureAndEndsWithTheFatalCode)
{
    QUdpSocket holder;
    ASSERT_TRUE(holder.bind(QHostAddress::AnyIPv4, replyPort));
    EXPECT_EQ(Application(Options()).Run(), ui::FatalExitCode);
    const auto boxes = Box::TakeRecorded();
    ASSERT_EQ(boxes.size(), 1u);
    // The text stays; the cause comes on a line of its own (the holder is
    // this test itself, which the search for other programs passes over).
    EXPECT_EQ(boxes[0].text,
              QStringLiteral("Listen reply socket: bind failure.\nUDP port %1 is in use by another program.").arg(replyPort));
    EXPECT_EQ(boxes[0].caption, Box::PlatformDefaultCaption());
    EXPECT_EQ(boxes[0].owner, nullptr);
}

TEST_F(AppTest, AboutOpensForItsCommandOnly)
{
    MainWindow& w = OpenWindow();
    struct Case {
        unsigned command;
        bool opens;
    };
    const Case cases[] = {{16, true}, {32, false}, {0xF060, false}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        QString seenTitle;
        bool checked = false;
        QTimer::singleShot(0, [&] {
            checked = true;
            if (auto* about = qobject_cast<AboutDialog*>(QApplication::activeModalWidget())) {
                seenTitle = about->windowTitle();
                QTest::keyClick(about, Qt::Key_Escape);
            }
        });
        w.OnSysCommand(c.command);
        ASSERT_TRUE(WaitUntil([&] { return checked; }));
        EXPECT_EQ(seenTitle == "About Vantor", c.opens);
    }
}

TEST_F(AppTest, AboutEndsByOkEscapeOrItsCloseBox)
{
    const std::function<void(AboutDialog&)> ways[] = {
        [](AboutDialog& d) { QTest::mouseClick(d.controls()[ui::AcceptButtonId], Qt::LeftButton); },
        [](AboutDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](AboutDialog& d) { d.close(); },
    };
    for (const auto& close : ways) {
        AboutDialog about;
        QSignalSpy finished(&about, &QDialog::finished);
        about.open();
        close(about);
        EXPECT_EQ(finished.count(), 1);
        EXPECT_FALSE(about.isVisible());
    }
}

// Runs the tool until its window shows, does `act` with the window, then
// closes it; the tool's exit code.
int RunTool(const Application::Options& options, const std::function<void(MainWindow&)>& act)
{
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* w = qobject_cast<MainWindow*>(QApplication::activeModalWidget());
        if (w == nullptr || !w->isVisible()) return;
        poll.stop();
        act(*w);
        w->reject();
    });
    poll.start(10);
    return Application(options).Run();
}

// The window opens where the last run left it, as long as that place is on
// a screen; the place is kept in the test's own settings, never the user's.
TEST_F(AppTest, TheWindowOpensWhereTheLastRunLeftIt)
{
    const QString settingsFile = Application::UserSettings()->fileName();
    EXPECT_TRUE(settingsFile.startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR") + "/")) << settingsFile.toStdString();
    Application::UserSettings()->clear();

    QPoint firstPlace;
    EXPECT_EQ(RunTool(Options(), [&](MainWindow& w) { firstPlace = w.pos(); }), 0);
    const QPoint moved = firstPlace + QPoint(-37, 41);
    EXPECT_EQ(RunTool(Options(), [&](MainWindow& w) { w.move(moved); }), 0);
    QPoint opened;
    EXPECT_EQ(RunTool(Options(), [&](MainWindow& w) { opened = w.pos(); }), 0);
    EXPECT_EQ(opened, moved);

    // A place off every screen (a screen since removed) is not taken.
    Application::UserSettings()->setValue("window/position", QPoint(-5000, 9000));
    EXPECT_EQ(RunTool(Options(), [&](MainWindow& w) { opened = w.pos(); }), 0);
    EXPECT_EQ(opened, firstPlace);
    Application::UserSettings()->clear();
}

class UrlCatcher : public QObject {
    Q_OBJECT
public slots:
    void Open(const QUrl& url) { opened.push_back(url); }

public:
    std::vector<QUrl> opened;
};

TEST_F(AppTest, F1OpensTheManual)
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("file", &catcher, "Open");
    const QString manual = Application::ManualPath();
    ASSERT_FALSE(manual.isEmpty());
    EXPECT_TRUE(Application::OnHelp());
    ASSERT_EQ(catcher.opened.size(), 1u);
    EXPECT_EQ(catcher.opened[0], QUrl::fromLocalFile(manual));
    QDesktopServices::unsetUrlHandler("file");
}

}  // namespace
}  // namespace vantor::testing

#include "app_start_test.moc"
