// SPDX-License-Identifier: Apache-2.0
// A PC in the lab with the real network runtime, and emulated devices in the
// lab's device namespaces. Each fixture of these tests derives from it with
// its lab's shape.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "lab/lab_fixture.h"
#include "net/device_table.h"
#include "net/network_runtime.h"
#include "protocol/address_rules.h"
#include "protocol/requests.h"
#include "support/wait.h"

namespace vantor::e2e {

class LabTest : public lab::LabFixture {
protected:
    explicit LabTest(lab::Shape shape) : LabFixture(shape) {}

    void StartRuntime(NetworkRuntime::Options options = {})
    {
        runtime_ = std::make_unique<NetworkRuntime>(std::make_shared<SystemAdapterSource>(), options);
        QObject::connect(runtime_.get(), &NetworkRuntime::devicesFound, [this](const DeviceBatch& batch) {
            for (const DeviceView d : batch) table_.AddDevice(d);
        });
        QSignalSpy listening(runtime_.get(), &NetworkRuntime::listening);
        const auto failure = runtime_->StartNetwork();
        ASSERT_FALSE(failure.has_value()) << "network failure " << static_cast<int>(failure->failure)
                                          << ", system error " << failure->systemError;
        ASSERT_TRUE(listening.wait(5000));
    }

    // A scan as the window makes it: clear, send, and send again 300 ms later.
    void Scan(int expected, int timeoutMs = 10000)
    {
        table_.ClearDevices();
        const Bytes request = BuildScanRequest(runtime_->localMac());
        runtime_->SendDatagram(request);
        QTimer::singleShot(300, runtime_.get(), [this, request] { runtime_->SendDatagram(request); });
        ASSERT_TRUE(vantor::testing::WaitUntil([&] { return table_.deviceCount() >= expected; }, timeoutMs));
    }

    // How many requests of one kind the `started`-th emulator has taken.
    std::size_t RequestCount(std::size_t started, const QString& kind) const
    {
        return Requests(started, kind).size();
    }

    // Whether the `started`-th emulator has applied a new address configuration.
    bool SetAddressApplied(std::size_t started) const
    {
        for (const QJsonObject& r : Requests(started, "set-address")) {
            if (r.contains("applied")) return true;
        }
        return false;
    }

    // The values of MAC and address texts the test wrote itself, for the
    // devices' configuration or as a dialog showed them.
    static MacAddress MacOf(const QString& text) { return ParseMacStrict(text.toStdString()).value(); }
    static AddressValue AddressOf(const QString& text) { return ParseDottedQuad(text.toStdString()).value(); }

    // The device the last scan listed with this MAC.
    std::optional<DeviceView> Listed(const QString& mac) const
    {
        const auto row = table_.RowOfMac(MacOf(mac));
        return row ? table_.Device(*row) : std::nullopt;
    }

    static QJsonObject Device(const QString& mac, const QString& ip, const QString& name, const QJsonObject& more = {})
    {
        return lab::DeviceJson(mac, ip, name, more);
    }

    std::unique_ptr<NetworkRuntime> runtime_;
    DeviceTable table_;
};

}  // namespace vantor::e2e
