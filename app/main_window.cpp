// SPDX-License-Identifier: Apache-2.0
#include "app/main_window.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QShortcut>
#include <QTableView>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <memory>

#include "app/about_dialog.h"
#include "app/list_export.h"
#include "app/diagnosis_dialog.h"
#include "app/main_window_template.h"
#include "app/network_messages.h"
#include "report/diagnosis_report.h"
#include "app/save_list_dialog.h"
#include "app/scan_adapters.h"
#include "app/system_menu.h"
#include "report/text_escape.h"
#include "ui/announce.h"
#include "ui/fatal_exit.h"
#include "ui/icon_button.h"
#include "ui/icons.h"
#include "ui/message_box.h"
#include "ui/report_list_view.h"

namespace vantor {

namespace ids = ui::templates::main_window;

MainWindow::MainWindow(NetworkRuntime& network, QWidget* parent)
    : TemplateDialog(ui::templates::MainWindow, parent), network_(network), actions_(this, network)
{
    deviceList_ = controls().get<QTableView>(ids::DeviceList);
    progressBar_ = controls().get<QProgressBar>(ids::ProgressBar);
    progressText_ = controls().get<QLabel>(ids::ProgressText);
    // A keyboard user reaches the list after Quit, to choose a row; the
    // rest of the tab order stays as the template has it.
    deviceList_->setFocusPolicy(Qt::StrongFocus);
    deviceList_->setAccessibleName(tr("Devices found"));
    // The bar's label stands beside it; a screen reader needs it said.
    progressBar_->setAccessibleName(ui::TemplateText(ui::templates::MainWindow, ids::ProgressLabel));

    // Every connection in one place, in the order the window documents them.
    connect(controls().get<QAbstractButton>(ids::QuitButton), &QAbstractButton::clicked, this, &MainWindow::OnQuit);
    connect(deviceList_, &QAbstractItemView::doubleClicked, this, &MainWindow::OnDeviceDoubleClick);
    connect(controls().get<QAbstractButton>(ids::ScanButton), &QAbstractButton::clicked, this, &MainWindow::StartScan);
    connect(deviceList_, &QWidget::customContextMenuRequested, this, &MainWindow::OnDeviceRightClick);
    connect(controls().get<QAbstractButton>(ids::RefreshButton), &QAbstractButton::clicked, this,
            &MainWindow::OnRefresh);

    // The keyboard's ways to the two menus: the menu key and Shift+F10 open
    // the menu of whatever has the focus, F10 the window's own.
    auto* contextKeys = new QShortcut(this);
    contextKeys->setKeys({QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)});
    connect(contextKeys, &QShortcut::activated, this, &MainWindow::OnContextMenuKey);
    auto* windowMenuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(windowMenuKey, &QShortcut::activated, this,
            [this] { ShowWindowMenu(KeyboardMenuPosition(this), MenuOpening::Keyboard); });
    // What a double-click does, from the keyboard: Enter itself starts a scan.
    auto* openKey = new QShortcut(deviceList_);
    openKey->setKeys(DoubleClickKeys());
    openKey->setContext(Qt::WidgetShortcut);
    connect(openKey, &QShortcut::activated, this, &MainWindow::OnDeviceDoubleClick);
    auto* copyKey = new QShortcut(QKeySequence::Copy, this);
    connect(copyKey, &QShortcut::activated, this, &MainWindow::OnCopyList);

    connect(&cycle_, &ScanCycle::adaptersAway, this, &MainWindow::OnAdaptersAway);
    connect(&cycle_, &ScanCycle::restarted, this, &MainWindow::OnScanRestarted);
    connect(&cycle_, &ScanCycle::progressed, this, &MainWindow::OnScanProgressed);
    connect(&cycle_, &ScanCycle::finished, this, &MainWindow::OnScanFinished);
    connect(&cycle_, &ScanCycle::sendFailed, this, &MainWindow::ShowSendFaults);
    connect(&cycle_, &ScanCycle::outOfMemory, this, &MainWindow::OnOutOfMemory);
    connect(&network_, &NetworkRuntime::listenerFailed, this, &MainWindow::OnListenerFailed);
}

MainWindow::~MainWindow()
{
    network_.StopNetwork();
    if (firewallReader_ != nullptr) {
        // Reading rules ends by itself within the program's own time limit.
        firewallReader_->wait();
        delete firewallReader_;
        QGuiApplication::restoreOverrideCursor();
    }
}

bool MainWindow::Initialise()
{
    EnsureInitialised();
    return !fatalFailure_;
}

void MainWindow::OnInitDialog()
{
    TemplateDialog::OnInitDialog();
    // The About item lives in the window's system menu where the system lets
    // a program extend it (Windows), else in its context menu (contextMenuEvent).
    aboutInSystemMenu_ = AddSystemMenuItem(this, AboutCommand, tr("&About Vantor..."),
                                           [this] { OnSysCommand(AboutCommand); });
    setWindowIcon(ui::LoadIcon(ui::icon_id::Application));
    SetUpButtons();
    SetUpDeviceList();

    // Before the network starts, so the requests name a chosen adapter's MAC.
    network_.SetAdapterChoice(ScanAdapters::Remembered(), NetworkRuntime::WhenNoneThere::UseEveryAdapter);
    if (auto failure = network_.StartNetwork()) {
        FailFatally(NetworkFailureMessages(*failure, network_.replyPort()), this);
        return;
    }
    progressBar_->setRange(0, 100);
    StartScan();
}

void MainWindow::SetUpButtons()
{
    for (const int id : {ids::ScanButton, ids::QuitButton, ids::RefreshButton}) {
        controls().get<ui::IconButton>(id)->SetHoverBackground(QColor::fromRgb(ids::HoverBackground));
    }
}

void MainWindow::SetUpDeviceList()
{
    deviceList_->setModel(&cycle_.devices());
    // The template's widths, while the list does not scroll; once it does,
    // the name column gives up the scroll bar's room, so the MAC, the one
    // column that tells two devices apart for sure, is never cut.
    std::vector<int> widths;
    for (const auto& column : ids::DeviceListColumns) widths.push_back(column.width);
    if (auto* report = qobject_cast<ui::ReportListView*>(deviceList_)) report->SetColumnWidths(widths, 1);
    deviceList_->setContextMenuPolicy(Qt::CustomContextMenu);
    // A click on the empty part of the list leaves no row selected, so a
    // double-click there acts on nothing.
    deviceList_->viewport()->installEventFilter(this);
    // Some window systems turn the menu key into a context menu request of
    // their own, before the key itself.
    deviceList_->installEventFilter(this);
}

void MainWindow::StartScan()
{
    if (cycle_.Start() == ScanCycle::StartResult::StillRunning) {
        ui::MessageBox::Show(this, tr("The previous scan has not completed."), tr("Warning"),
                             ui::MessageBox::Icon::Warning, ui::MessageBox::Buttons::Ok);
    }
}

void MainWindow::OnScanRestarted()
{
    // Nothing is painted during the pauses: the emptied list, the bar and
    // its text are shown together now, never the bar at 0 beside "100%".
    repaint();
}

void MainWindow::OnScanProgressed(int percent)
{
    progressBar_->setValue(percent);
    progressText_->setText(QStringLiteral("%1%").arg(percent));
}

void MainWindow::OnAdaptersAway(const ResolvedChoice& now)
{
    QStringList names;
    for (const QString& name : now.missing) names << AwayName(now, name);
    const QString text =
        now.unusable.isEmpty()
            ? tr("The adapter chosen under \"Scan on\" is not there: %1.\rVantor scans on all adapters until it is back.")
            : tr("The adapter chosen under \"Scan on\" cannot be used now: %1.\rVantor scans on all adapters until it "
                 "can.");
    ui::MessageBox::Show(this, text.arg(names.join(QStringLiteral(", "))), tr("Warning"), ui::MessageBox::Icon::Warning,
                         ui::MessageBox::Buttons::Ok);
}

QString MainWindow::AwayName(const ResolvedChoice& resolved, const QString& name)
{
    const auto unusable = resolved.unusable.constFind(name);
    if (unusable == resolved.unusable.cend()) return report::Printable(name);
    return QStringLiteral("%1 (%2)").arg(report::Printable(name), UnusedReasonWords(*unusable));
}

void MainWindow::OnScanFinished(const ScanCycle::Outcome& outcome)
{
    ui::Announce(this, tr("Scan complete. Devices found: %1").arg(outcome.devices));
    ShowSendFaults(outcome.sendFaults);
    // The list stays as it is: the box only says why it may be short.
    if (outcome.finding) {
        ui::MessageBox::Show(this, FindingMessageText(*outcome.finding, network_.replyPort()), {},
                             ui::MessageBox::Icon::Warning);
    }
    emit scanFinished();
}

void MainWindow::OnDiagnose()
{
    // One report at a time; asked again meanwhile, the one on its way comes.
    if (firewallReader_ != nullptr) return;
    const auto rows = static_cast<std::size_t>(cycle_.devices().rowCount());
    const FactsRequest request = cycle_.diagnosis().ReportRequest(rows);
    const std::uint16_t port = network_.replyPort();
    auto firewall = std::make_shared<diagnosis::FirewallFacts>();
    firewallReader_ = QThread::create([firewall, port] { *firewall = ReadFirewallFacts(port); });
    connect(firewallReader_, &QThread::finished, this, [this, request, firewall, rows] {
        firewallReader_->deleteLater();
        firewallReader_ = nullptr;
        QGuiApplication::restoreOverrideCursor();
        ShowDiagnosis(ScanDiagnosis::Report(request, *firewall), rows);
    });
    // The busy pointer is the progress: nft may take a while on a large rule
    // set, and the window answers meanwhile.
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    firewallReader_->start();
}

void MainWindow::ShowDiagnosis(const diagnosis::Facts& facts, std::size_t rows)
{
    const double seconds = ScanCycle::Length / 1000.0;
    const QString text = report::DiagnosisText(facts, diagnosis::Judge(facts), rows,
                                               tr("%1 s").arg(locale().toString(seconds)), network_.replyPort(),
                                               report::Front::Window);
    // Not modal for the run: a technician may keep it open beside the list.
    auto* dialog = new DiagnosisDialog(text, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

void MainWindow::OnQuit()
{
    reject();
}

void MainWindow::OnRefresh()
{
    StartScan();
}

void MainWindow::done(int result)
{
    cycle_.Stop();
    network_.StopNetwork();
    TemplateDialog::done(result);
}

void MainWindow::OnOutOfMemory()
{
    ui::MessageBox::Show(nullptr, tr("Inset QX9400 failed,may be not enough memory"), tr("error"));
    ui::EndAfterFatalFailure();
}

void MainWindow::OnListenerFailed(const NetworkError& error)
{
    FailFatally(NetworkFailureMessages(error, network_.replyPort()), nullptr);
}

void MainWindow::ShowSendFaults(const std::vector<AdapterSendFault>& faults)
{
    for (const AdapterSendFault& fault : faults) ShowNetworkMessage(this, SendFaultMessage(fault));
}

void MainWindow::FailFatally(const std::vector<NetworkMessage>& messages, QWidget* owner)
{
    fatalFailure_ = true;
    cycle_.Stop();
    for (const auto& m : messages) ShowNetworkMessage(owner, m);
    if (isVisible()) done(QDialog::Rejected);
}

void MainWindow::OnSysCommand(unsigned command)
{
    if (command == AboutCommand) {
        AboutDialog about(this);
        about.exec();
    }
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Keyboard) {
        OnContextMenuKey();
        return;
    }
    ShowWindowMenu(event->globalPos(), MenuOpening::Pointer);
}

QList<QKeySequence> MainWindow::DoubleClickKeys()
{
    // Both Enter keys, as Enter alone means Scan for either.
    return {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Enter))};
}

void MainWindow::ExecMenu(QMenu& menu, const QPoint& globalPos, MenuOpening opening)
{
    if (opening == MenuOpening::Keyboard) {
        // From the keyboard the first item is active once the menu shows, so
        // Enter takes it and a screen reader hears where the focus went.
        connect(&menu, &QMenu::aboutToShow, &menu, [&menu] {
            QTimer::singleShot(0, &menu, [&menu] {
                if (menu.activeAction() != nullptr) return;
                for (QAction* action : menu.actions()) {
                    if (action->isSeparator() || !action->isEnabled() || !action->isVisible()) continue;
                    menu.setActiveAction(action);
                    break;
                }
            });
        });
    }
    // Nothing chosen (Escape, a click elsewhere): the focus is back where it
    // was without having moved, so Qt says nothing of it.
    if (menu.exec(globalPos) == nullptr) ui::RetellFocus(focusWidget());
}

void MainWindow::ShowWindowMenu(const QPoint& globalPos, MenuOpening opening)
{
    QMenu menu(this);
    // The first part stands in for the window's system menu, which only
    // Windows lets a program extend; there the real one (Alt+Space) holds it.
    if (!aboutInSystemMenu_) {
        menu.addAction(tr("Mi&nimize"), this, &QWidget::showMinimized);
        menu.addAction(tr("&Close"), this, &QDialog::reject);
        menu.addSeparator();
        menu.addAction(tr("&About Vantor..."), this, [this] { OnSysCommand(AboutCommand); });
        menu.addSeparator();
    }
    FillScanOnMenu(*menu.addMenu(tr("Scan &on")));
    menu.addAction(tr("&Save list as..."), this, &MainWindow::OnSaveList);
    menu.addAction(tr("&Diagnose..."), this, &MainWindow::OnDiagnose);
    ExecMenu(menu, globalPos, opening);
}

void MainWindow::FillScanOnMenu(QMenu& menu)
{
    // Read afresh each time: adapters come and go while the tool runs.
    const auto adapters = GetAdapterList(network_.adapters());
    const AdapterChoice choice = network_.adapterChoice();
    QAction* all = menu.addAction(tr("&All adapters"), this, [this] { ChooseScanAdapters({}); });
    all->setCheckable(true);
    all->setChecked(choice.everyAdapter());
    menu.addSeparator();
    const auto addEntry = [&](const QString& text, const QString& name) {
        // An adapter's name is shown as it is, never as a mnemonic.
        QAction* one = menu.addAction(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")));
        one->setCheckable(true);
        one->setChecked(choice.names.contains(name));
        connect(one, &QAction::triggered, this, [this, choice, name](bool ticked) {
            AdapterChoice changed = choice;
            changed.names.removeAll(name);
            if (ticked) changed.names << name;
            ChooseScanAdapters(changed);
        });
    };
    for (const ScanAdapters::Offer& offer : ScanAdapters::Offers(adapters)) addEntry(offer.text, offer.name);
    // A chosen adapter that is away (unplugged, asleep) stays chosen, and
    // ticked here, until it is unticked.
    const ResolvedChoice resolved = ResolveChoice(adapters, choice);
    for (const QString& name : resolved.missing) {
        addEntry(resolved.unusable.contains(name) ? AwayName(resolved, name)
                                                  : tr("%1 (not there)").arg(report::Printable(name)),
                 name);
    }
}

void MainWindow::ChooseScanAdapters(const AdapterChoice& choice)
{
    network_.SetAdapterChoice(choice, NetworkRuntime::WhenNoneThere::UseEveryAdapter);
    ScanAdapters::SaveNames(choice.names);
}

QPoint MainWindow::KeyboardMenuPosition(const QWidget* widget)
{
    // A menu opened from the keyboard drops from the top left of what it is for.
    return widget->mapToGlobal(QPoint(0, 0));
}

void MainWindow::OnContextMenuKey()
{
    if (!deviceList_->hasFocus()) {
        ShowWindowMenu(KeyboardMenuPosition(focusWidget() != nullptr ? focusWidget() : this), MenuOpening::Keyboard);
        return;
    }
    if (cycle_.running()) return;
    const QModelIndexList rows = deviceList_->selectionModel()->selectedRows();
    if (rows.isEmpty()) return;
    // Under the selected row, where a keyboard user's eyes are.
    deviceList_->scrollTo(rows.front());
    const QRect row = deviceList_->visualRect(rows.front());
    ShowDeviceMenu(deviceList_->viewport()->mapToGlobal(QPoint(0, row.bottom())), MenuOpening::Keyboard);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == deviceList_ && event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        OnContextMenuKey();
        return true;
    }
    // Should the list claim the key for itself, it would copy only the cell
    // under its cursor.
    if (watched == deviceList_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        OnCopyList();
        return true;
    }
    if (watched == deviceList_->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!deviceList_->indexAt(mouse->position().toPoint()).isValid()) deviceList_->clearSelection();
    }
    return TemplateDialog::eventFilter(watched, event);
}

std::optional<DeviceView> MainWindow::SelectedDevice() const
{
    const QModelIndexList rows = deviceList_->selectionModel()->selectedRows();
    if (rows.isEmpty()) return std::nullopt;
    return cycle_.devices().table().Device(rows.front().row());
}

void MainWindow::OnDeviceDoubleClick()
{
    if (cycle_.running()) return;
    const auto device = SelectedDevice();
    const DeviceListModel& devices = cycle_.devices();
    if (device && actions_.OpenOrReaddress(*device, devices.table(), devices.clashes())) StartScan();
}

void MainWindow::OnDeviceRightClick()
{
    if (cycle_.running() || !SelectedDevice()) return;
    ShowDeviceMenu(QCursor::pos(), MenuOpening::Pointer);
}

void MainWindow::ShowDeviceMenu(const QPoint& globalPos, MenuOpening opening)
{
    QMenu menu(this);
    // The double-click's own action first, drawn as the default one, with
    // the key that does the same.
    QAction* open = menu.addAction(tr("Open web page or set IP address..."), this, &MainWindow::OnDeviceDoubleClick);
    open->setShortcuts(DoubleClickKeys());
    menu.setDefaultAction(open);
    menu.addAction(tr("Show version"), this, &MainWindow::OnShowVersion);
    menu.addAction(tr("ICMP ping test"), this, &MainWindow::OnPingTest);
    menu.addAction(tr("Comm connection test"), this, &MainWindow::OnLinkTest);
    ExecMenu(menu, globalPos, opening);
}

void MainWindow::OnShowVersion()
{
    if (const auto device = SelectedDevice()) actions_.ShowVersion(*device);
}

void MainWindow::OnPingTest()
{
    if (const auto device = SelectedDevice()) actions_.PingTest(*device, cycle_.devices().clashes());
}

void MainWindow::OnLinkTest()
{
    if (const auto device = SelectedDevice()) actions_.LinkTest(*device, cycle_.devices().clashes());
}

void MainWindow::OnCopyList()
{
    const QModelIndexList rows = deviceList_->selectionModel()->selectedRows();
    const std::optional<int> row = rows.isEmpty() ? std::nullopt : std::optional<int>(rows.front().row());
    // In the record's order whatever order the user dragged the columns
    // into, so a pasted copy always reads alike.
    const DeviceListModel& devices = cycle_.devices();
    QStringList headings;
    for (int column = 0; column < devices.columnCount(); ++column) {
        headings << devices.headerData(column, Qt::Horizontal).toString();
    }
    const QString text = ListExport::ClipboardText(ListExport::Listings(devices.table(), row), headings);
    QGuiApplication::clipboard()->setText(text);
}

void MainWindow::OnSaveList()
{
    const auto choice = SaveListDialog::Ask(this);
    if (!choice) return;
    const ListFileType type = ListExport::TypeOf(choice->path, choice->type);
    const QString text =
        ListExport::FileText(ListExport::Listings(cycle_.devices().table()), type, CsvDialect::OfThisPc());
    if (const auto failure = ListExport::WriteFile(choice->path, text)) {
        ui::MessageBox::Show(this,
                             tr("The list could not be saved as %1:\r%2\rChoose a folder you may write to, or make "
                                "room on the disk, and save the list again.")
                                 .arg(QDir::toNativeSeparators(choice->path), *failure),
                             {}, ui::MessageBox::Icon::Warning);
        return;
    }
    ui::Announce(this, tr("List saved as %1.").arg(QDir::toNativeSeparators(choice->path)));
}

}  // namespace vantor
