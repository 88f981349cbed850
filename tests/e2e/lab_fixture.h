// SPDX-License-Identifier: Apache-2.0
// A PC in the lab with the real network runtime, and emulated devices in the
// lab's device namespaces.
#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "lab/lab_env.h"
#include "net/device_table.h"
#include "net/network_runtime.h"
#include "protocol/address_rules.h"
#include "protocol/requests.h"
#include "support/wait.h"

namespace vantor::e2e {

// Runs a test against real emulator processes and a real network runtime, and skips it when no lab
// environment is found. A test calls StartSim for its emulators, then StartRuntime, then Scan,
// because a scan needs both a listening emulator and a started runtime. Replies come back through
// the devicesFound signal into table_, which Scan watches and Listed reads. StartSim also keeps
// each emulator's log path, so SimLog can show what that process wrote.
class LabTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString why;
        auto env = lab::ReadLabEnvironment(QProcessEnvironment::systemEnvironment(), &why);
        if (!env) GTEST_SKIP() << "not in a lab: " << why.toStdString();
        lab_ = std::move(*env);
        ASSERT_TRUE(dir_.isValid());
    }

    // Starts one emulator in the given device namespace, playing `devices`.
    lab::DeviceProcess& StartSim(std::size_t deviceIndex, const QJsonArray& devices, QStringList extra = {})
    {
        // The count before the push names the files: the first emulator gets sim0.json and
        // sim0.log, the second sim1.json and sim1.log.
        const QString config = dir_.filePath(QStringLiteral("sim%1.json").arg(sims_.size()));
        QFile f(config);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(QJsonObject{{"devices", devices}}).toJson());
        // Closing flushes the configuration to disk before the process that reads it is started.
        f.close();
        const QString log = dir_.filePath(QStringLiteral("sim%1.log").arg(sims_.size()));
        const auto& device = lab_.devices.at(deviceIndex);
        QStringList args{"--config", config, "--interface", device.interfaceName, "--log", log};
        args += extra;
        sims_.push_back(std::make_unique<lab::DeviceProcess>(device.netns, QStringLiteral(VANTOR_SIM_PATH), args));
        logs_.push_back(log);
        auto& sim = *sims_.back();
        EXPECT_TRUE(sim.start());
        // Returning earlier could let a scan go out before the emulator listens. EXPECT is used
        // because ASSERT cannot return from a function with a result.
        EXPECT_TRUE(sim.waitForUdpPort(RequestPort));
        return sim;
    }

    QString SimLog(std::size_t i) const
    {
        QFile f(logs_.at(i));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    void StartRuntime(NetworkRuntime::Options options = {})
    {
        runtime_ = std::make_unique<NetworkRuntime>(std::make_shared<SystemAdapterSource>(), options);
        QObject::connect(runtime_.get(), &NetworkRuntime::devicesFound, [this](const DeviceBatch& batch) {
            for (const DeviceView d : batch) table_.AddDevice(d);
        });
        // wait() below succeeds only on a signal that arrives while it waits, so after
        // StartNetwork has returned.
        QSignalSpy listening(runtime_.get(), &NetworkRuntime::listening);
        const auto failure = runtime_->StartNetwork();
        ASSERT_FALSE(failure.has_value()) << "network failure " << static_cast<int>(failure->failure)
                                          << ", system error " << failure->systemError;
        ASSERT_TRUE(listening.wait(5000));
    }

    // A scan as the window makes it: clear, send, and send again 300 ms later.
    void Scan(int expected, int timeoutMs = 10000)
    {
        // Without this, devices from an earlier scan would satisfy the wait at once.
        table_.ClearDevices();
        const Bytes request = BuildScanRequest(runtime_->localMac());
        runtime_->SendDatagram(request);
        // The lambda copies the request because Scan may return before the 300 ms are over. With
        // the runtime as context, destroying it cancels the send.
        QTimer::singleShot(300, runtime_.get(), [this, request] { runtime_->SendDatagram(request); });
        ASSERT_TRUE(vantor::testing::WaitUntil([&] { return table_.deviceCount() >= expected; }, timeoutMs));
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

    static QJsonObject Device(const QString& mac, const QString& ip, const QString& name, QJsonObject more = {})
    {
        QJsonObject d{{"mac", mac}, {"ip", ip}, {"name", name}, {"firmware", "fw-" + name},
                      {"serial", "SN-" + name}, {"password", "pw-" + name}};
        // insert() replaces an existing key, so an entry in `more` overrides the default built
        // from the name, such as "pw-pinger" for "pinger".
        for (auto it = more.begin(); it != more.end(); ++it) d.insert(it.key(), it.value());
        return d;
    }

    lab::LabEnvironment lab_;
    // Declared before sims_, so the directory with configurations and logs is removed only after
    // the process objects are destroyed.
    QTemporaryDir dir_;
    std::vector<std::unique_ptr<lab::DeviceProcess>> sims_;
    std::vector<QString> logs_;
    std::unique_ptr<NetworkRuntime> runtime_;
    DeviceTable table_;
};

}  // namespace vantor::e2e
