// SPDX-License-Identifier: Apache-2.0
// The main window: the devices found on the segment, and the progress of the
// timed scan (ScanCycle) that finds them. It owns the network for the run: started while the
// window initialises, stopped on every way of closing it.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QPointer>

#include "app/device_actions.h"
#include "app/device_list_model.h"
#include "app/network_messages.h"
#include "app/scan_cycle.h"
#include "net/network_runtime.h"
#include "ui/template_dialog.h"

class QLabel;
class QMenu;
class QProgressBar;
class QTableView;
class QThread;

namespace vantor {

class MainWindow : public ui::TemplateDialog {
    Q_OBJECT
public:
    static constexpr unsigned AboutCommand = 16;

    explicit MainWindow(NetworkRuntime& network, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Initialises the window, the network and the first scan before the
    // window is shown. False when the run cannot go on: its messages have
    // been shown, and the process is to end with the fatal exit code.
    bool Initialise();
    // Set once a failure the run cannot go on from has been shown.
    bool fatalFailure() const { return fatalFailure_; }

    // A new scan, or the warning that one is running.
    void StartScan();
    // What the scan's two pauses do (ScanCycle::SetPause).
    void SetScanPause(ScanCycle::Pause pause) { cycle_.SetPause(std::move(pause)); }
    bool scanCompleted() const { return !cycle_.running(); }

    // The window's menu command: the About box for AboutCommand. Where the
    // system adds bits of its own to a command, its platform file takes them
    // off first (system_menu_windows.cpp).
    void OnSysCommand(unsigned command);

    // Device actions on the selected row.
    void OnDeviceDoubleClick();
    void OnDeviceRightClick();
    void OnShowVersion();
    void OnPingTest();
    void OnLinkTest();
    // The menu key or Shift+F10: the device menu for the selected row when
    // the list has the focus, the window's menu elsewhere.
    void OnContextMenuKey();
    // The keys that do on the selected row what a double-click does
    // (Ctrl+Enter); the device menu shows them beside its first item.
    static QList<QKeySequence> DoubleClickKeys();

    // The list out of the window. Ctrl+C: the selected device, or with none
    // selected every device, as tab-separated text with a header. The
    // window menu's "Save list as...": every device as a CSV or JSON file.
    void OnCopyList();
    void OnSaveList();
    // "Scan on": every adapter that can broadcast (an empty choice), or the
    // ones ticked, by name. Takes effect for the next request and is
    // remembered; while not one of them is there, scans use every adapter.
    void ChooseScanAdapters(const AdapterChoice& choice);

    DeviceListModel& deviceModel() { return cycle_.devices(); }
    QTableView* deviceList() const { return deviceList_; }

signals:
    // After the tick that ends a scan.
    void scanFinished();

protected:
    void OnInitDialog() override;
    // Every way of closing ends here: the network stops before the window goes.
    void done(int result) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnQuit();
    void OnRefresh();
    // The list emptied and the bar at 0, painted before the scan's pauses.
    void OnScanRestarted();
    void OnScanProgressed(int percent);
    void OnScanFinished(const ScanCycle::Outcome& outcome);
    void OnOutOfMemory();
    void OnListenerFailed(const NetworkError& error);
    void ShowSendFaults(const std::vector<AdapterSendFault>& faults);
    // The whole report on what stands in the way of missing answers.
    void OnDiagnose();
    void ShowDiagnosis(const diagnosis::Facts& facts, std::size_t rows);
    void SetUpButtons();
    // The window's menu (About and the window's own entries) and the device
    // menu, opened at that place on the screen.
    enum class MenuOpening { Pointer, Keyboard };
    void ShowWindowMenu(const QPoint& globalPos, MenuOpening opening);
    void ShowDeviceMenu(const QPoint& globalPos, MenuOpening opening);
    void ExecMenu(QMenu& menu, const QPoint& globalPos, MenuOpening opening);
    void FillScanOnMenu(QMenu& menu);
    // Says, while none of the chosen adapters is there, that every adapter
    // is used instead.
    void OnAdaptersAway(const ResolvedChoice& now);
    // A chosen adapter that is away as the window names it: as it is when it
    // is not there at all, with why when it is there and cannot be used.
    static QString AwayName(const ResolvedChoice& resolved, const QString& name);
    static QPoint KeyboardMenuPosition(const QWidget* widget);
    void SetUpDeviceList();
    // The device the device actions act on: the selected one, if any.
    std::optional<DeviceView> SelectedDevice() const;
    // Shows the network's messages and ends the run.
    void FailFatally(const std::vector<NetworkMessage>& messages, QWidget* owner);

    NetworkRuntime& network_;
    ScanCycle cycle_{network_};
    // Reads the firewall's rules for "Diagnose..." while the window goes on.
    QThread* firewallReader_ = nullptr;
    DeviceActions actions_;
    QTableView* deviceList_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QLabel* progressText_ = nullptr;
    bool fatalFailure_ = false;
    bool aboutInSystemMenu_ = false;  // else in the context menu
};

}  // namespace vantor
