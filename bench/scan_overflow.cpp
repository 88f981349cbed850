// SPDX-License-Identifier: Apache-2.0
// No device lost to a full receive buffer: ten thousand emulated devices
// answer both scan requests while the listener is held (a test hook, standing
// in for a processor the host stops), so the system's buffer overflows and
// drops most answers. The runtime must see the drops, ask again within the
// scan's time, and list every device. Runs inside the lab (bench/run.sh
// starts it with lab.sh).
//
// The listener asks for its normal buffer; the system's ceiling is 208 KiB,
// as on a stock desktop. Where this namespace's net.core.rmem_max can be set,
// it is set; where the kernel keeps it read-only outside the host's own
// namespace, the ceiling is applied to the request instead, which gives the
// socket the same room the kernel would (twice the ceiling).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkProxy>
#include <QTemporaryDir>
#include <QTimer>


#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "lab_bench.h"
#include "net/device_table.h"
#include "net/network_runtime.h"
#include "protocol/requests.h"

namespace {

constexpr int Devices = 10000;
constexpr int JitterMs = 100;
constexpr int CeilingBytes = 212992;  // a stock desktop's net.core.rmem_max
constexpr std::chrono::milliseconds ScanLength{3000};  // vantor-cli scan's default
constexpr std::chrono::milliseconds SecondRequest{300};

// Holds the listener thread before each drain while `held`.
class Hold {
public:
    void Wait()
    {
        std::unique_lock lock(mutex_);
        released_.wait(lock, [&] { return !held_; });
    }
    void Set(bool held)
    {
        {
            std::lock_guard lock(mutex_);
            held_ = held;
        }
        released_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool held_ = false;
};

// The reply port's drop count as the kernel shows it in /proc/net/udp.
std::optional<unsigned long> KernelDrops(quint16 port)
{
    QFile f(QStringLiteral("/proc/net/udp"));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray local = QByteArray(":") + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 13 || !fields[1].endsWith(local)) continue;
        return fields.last().toULong();
    }
    return std::nullopt;
}

// Runs the event loop until done() holds or timeoutMs passes.
bool RunUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done() || clock.elapsed() > timeoutMs) loop.quit();
    });
    poll.start(5);
    if (!done()) loop.exec();
    return done();
}

bool SetCeiling()
{
    QFile f(QStringLiteral("/proc/sys/net/core/rmem_max"));
    if (!f.open(QIODevice::WriteOnly)) return false;
    return f.write(QByteArray::number(CeilingBytes)) > 0 && f.flush();
}


struct Result {
    int listed = 0;
    std::uint32_t dropped = 0;
    int rounds = 0;  // the two timed requests, then each one sent again
    qint64 allListedMs = -1;
    int receiveBuffer = 0;
};

Result RunOnce(const vantor::lab::LabEnvironment& lab, int simProcessor, int requestBytes, const QString& log)
{
    QFile::remove(log);
    const auto sim = vantor::bench::StartSim(
        lab, simProcessor, {"--devices", QString::number(Devices), "--jitter", QString::number(JitterMs), "--log", log});
    const auto scansLogged = [&] {
        QFile f(log);
        return f.open(QIODevice::ReadOnly) ? static_cast<int>(f.readAll().count("\"request\":\"scan\"")) : 0;
    };

    Hold hold;
    vantor::NetworkRuntime::Options options;
    options.listener.receiveBufferBytes = requestBytes;
    options.listenerBeforeDrain = [&] { hold.Wait(); };
    vantor::NetworkRuntime runtime(std::make_shared<vantor::SystemAdapterSource>(), options);
    vantor::DeviceTable table;
    QElapsedTimer clock;
    Result r;
    QObject::connect(&runtime, &vantor::NetworkRuntime::devicesFound,
                     [&](const vantor::DeviceBatch& batch) {
                         for (const vantor::DeviceView d : batch) table.AddDevice(d);
                         if (r.allListedMs < 0 && table.deviceCount() >= Devices) r.allListedMs = clock.elapsed();
                     });
    bool listening = false;
    QObject::connect(&runtime, &vantor::NetworkRuntime::listening, [&] { listening = true; });
    if (runtime.StartNetwork() || !RunUntil([&] { return listening; }, 10000)) {
        std::fprintf(stderr, "network did not start\n");
        std::exit(1);
    }

    // The scan as vantor-cli makes it: two requests 300 ms apart, the
    // listener held through both bursts of answers.
    hold.Set(true);
    const vantor::Bytes request = vantor::BuildScanRequest(runtime.localMac());
    clock.start();
    runtime.BeginScan(ScanLength);
    runtime.SendDatagram(request);
    QTimer::singleShot(SecondRequest, &runtime, [&] { runtime.SendDatagram(request); });
    RunUntil([&] { return scansLogged() >= 2; }, 10000);
    // Held until every answer has landed or been dropped: the kernel's drop
    // count for the reply port has stood still a while after the last burst.
    unsigned long lastDrops = 0;
    QElapsedTimer still;
    still.start();
    RunUntil(
        [&] {
            const unsigned long drops = KernelDrops(vantor::ReplyPort).value_or(0);
            if (drops != lastDrops) {
                lastDrops = drops;
                still.restart();
            }
            return drops > 0 && still.elapsed() >= JitterMs + 100;
        },
        ScanLength.count() / 2);
    hold.Set(false);
    RunUntil([&] { return clock.elapsed() >= ScanLength.count(); }, static_cast<int>(ScanLength.count()) + 1000);

    r.listed = table.deviceCount();
    r.dropped = runtime.scanRecovery().dropped;
    r.rounds = 1 + runtime.scanRecovery().askedAgain;
    r.receiveBuffer = runtime.stats().receiveBufferBytes;
    runtime.StopNetwork();
    return r;
}

}  // namespace

int main(int argc, char** argv)
{
    const int simProcessor = vantor::bench::SplitProcessors();
    QCoreApplication app(argc, argv);
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    const auto [lab, runs] = vantor::bench::ReadLabBench(argc, argv, "runs");
    const int normalRequest = vantor::DatagramReceiver::Options{}.receiveBufferBytes;
    const bool ceilingSet = SetCeiling();
    const int requestBytes = ceilingSet ? normalRequest : std::min(normalRequest, CeilingBytes);
    std::printf("%d devices, jitter 0-%d ms, both requests answered while the listener is held; scan %lld ms\n",
                Devices, JitterMs, static_cast<long long>(ScanLength.count()));
    std::printf("receive buffer: %d bytes asked for, ceiling %d bytes %s\n", normalRequest, CeilingBytes,
                ceilingSet ? "(net.core.rmem_max of this namespace)"
                           : "(net.core.rmem_max is read-only here: applied to the request)");
    QTemporaryDir dir;
    bool ok = true;
    for (int i = 0; i < runs; ++i) {
        const Result r = RunOnce(lab, simProcessor, requestBytes, dir.filePath(QStringLiteral("sim.log")));
        const bool good = r.dropped > 0 && r.rounds >= 2 && r.listed == Devices;
        std::printf("run %d: socket buffer %7d bytes, system dropped %5u, rounds %d, listed %5d of %d%s%s\n", i + 1,
                    r.receiveBuffer, r.dropped, r.rounds, r.listed, Devices,
                    r.allListedMs >= 0 ? qPrintable(QStringLiteral(", all listed after %1 ms").arg(r.allListedMs)) : "",
                    good ? "" : "  <-- FAILED");
        std::fflush(stdout);
        ok = ok && good;
    }
    return ok ? 0 : 2;
}
