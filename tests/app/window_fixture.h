// SPDX-License-Identifier: Apache-2.0
// The main window over a real network runtime on loopback: requests go to a
// socket of the test's own on 127.0.0.1, replies come from it, and the adapter
// list is the test's. Nothing leaves the machine, wherever the test runs.
#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <QNetworkDatagram>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <memory>

#include "app/main_window.h"
#include "app/main_window_template.h"
#include "app/scan_adapters.h"
#include "protocol/replies.h"
#include "protocol/requests.h"
#include "support/fake_adapters.h"
#include "support/free_port.h"
#include "ui/icon_button.h"
#include "ui/message_box.h"

namespace vantor::testing {

inline const MacAddress PcMac{0x02, 0x11, 0x22, 0x33, 0x44, 0x55};

inline FakeAdapters PcAdapters()
{
    return FakeAdapters({Ethernet({PcMac.begin(), PcMac.end()}, "198.51.100.10", "255.255.255.0")});
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process's own settings folder: a choice of adapters one test
        // made must not narrow the next test's scans.
        ScanAdapters::SaveNames({});
        ui::MessageBox::AnswerEveryBoxWith(ui::MessageBox::Answer::Ok);
        ASSERT_TRUE(requests.bind(QHostAddress::LocalHost, requestPort));
    }
    void TearDown() override
    {
        ui::MessageBox::ResetSeam();
        ScanAdapters::SaveNames({});
    }

    NetworkRuntime::Options LoopbackOptions() const
    {
        NetworkRuntime::Options options;
        options.listener.port = replyPort;
        options.sender.destination = QHostAddress::LocalHost;
        options.sender.port = requestPort;
        return options;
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

    // The requests that reached the test's socket so far.
    std::vector<Bytes> TakeRequests()
    {
        std::vector<Bytes> taken;
        while (requests.hasPendingDatagrams()) {
            const QByteArray d = requests.receiveDatagram().data();
            taken.emplace_back(d.begin(), d.end());
        }
        return taken;
    }

    void Answer(std::uint8_t deviceIndex, std::array<std::uint8_t, 4> address, std::string name = "Gate")
    {
        ScanReplyFields f;
        f.deviceMac = DeviceMac(deviceIndex);
        f.destinationMac = PcMac;
        f.address = address;
        f.firmwareVersion = "V2.10." + std::to_string(deviceIndex);
        f.serialNumber = "SN-" + std::to_string(deviceIndex);
        f.deviceName = std::move(name);
        f.password = "pw-" + std::to_string(deviceIndex);
        const Bytes reply = BuildScanReply(f);
        device.writeDatagram(reinterpret_cast<const char*>(reply.data()), static_cast<qint64>(reply.size()),
                             QHostAddress::LocalHost, replyPort);
    }

    static MacAddress DeviceMac(std::uint8_t i) { return {0x00, 0x0A, 0x1B, 0x2C, 0x3D, i}; }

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

    quint16 replyPort = FreeUdpPort();
    quint16 requestPort = FreeUdpPort();
    QUdpSocket requests;
    QUdpSocket device;
    std::shared_ptr<FakeAdapters> adapterSource;  // the window's adapters, which a test may change
    std::unique_ptr<NetworkRuntime> network;
    std::unique_ptr<MainWindow> window;
};

}  // namespace vantor::testing
