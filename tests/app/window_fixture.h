// SPDX-License-Identifier: Apache-2.0
// The main window over a real network runtime on loopback (loopback_devices.h).
#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "app/main_window.h"
#include "app/main_window_template.h"
#include "app/scan_adapters.h"
#include "loopback_devices.h"
#include "protocol/requests.h"
#include "ui/icon_button.h"
#include "ui/message_box.h"

namespace vantor::testing {

class WindowTest : public ::testing::Test, protected LoopbackDevices {
protected:
    void SetUp() override
    {
        // The process's own settings folder: a choice of adapters one test
        // made must not narrow the next test's scans.
        ScanAdapters::SaveNames({});
        ui::MessageBox::AnswerEveryBoxWith(ui::MessageBox::Answer::Ok);
        ASSERT_TRUE(BindRequests());
    }
    void TearDown() override
    {
        ui::MessageBox::ResetSeam();
        ScanAdapters::SaveNames({});
    }

    MainWindow& MakeWindow(FakeAdapters adapters = PcAdapters())
    {
        adapterSource = std::make_shared<FakeAdapters>(std::move(adapters));
        network = std::make_unique<NetworkRuntime>(adapterSource, LoopbackOptions());
        window = std::make_unique<MainWindow>(*network);
        return *window;
    }

    // The window initialised and shown, its listener ready for replies.
    MainWindow& OpenWindow()
    {
        MainWindow& w = MakeWindow();
        QSignalSpy listening(network.get(), &NetworkRuntime::listening);
        EXPECT_TRUE(w.Initialise());
        w.show();
        EXPECT_TRUE(listening.count() > 0 || listening.wait(15000));
        return w;
    }

    void WaitForScanEnd()
    {
        if (window->scanCompleted()) return;
        QSignalSpy finished(window.get(), &MainWindow::scanFinished);
        ASSERT_TRUE(finished.wait(15000));
    }

    QString ProgressText() const
    {
        return window->controls().get<QLabel>(ui::templates::main_window::ProgressText)->text();
    }
    int ProgressValue() const
    {
        return window->controls().get<QProgressBar>(ui::templates::main_window::ProgressBar)->value();
    }
    int Rows() const { return window->deviceModel().rowCount(); }
    QWidget* Control(int id) const { return window->controls()[id]; }

    std::shared_ptr<FakeAdapters> adapterSource;  // the window's adapters, which a test may change
    std::unique_ptr<NetworkRuntime> network;
    std::unique_ptr<MainWindow> window;
};

}  // namespace vantor::testing
