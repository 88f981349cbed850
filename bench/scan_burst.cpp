// Many emulated devices answering one scan at once: every one must be listed,
// with no datagram dropped by the system, also with a stock desktop's 208 KiB
// receive buffer. Runs inside the lab (bench/run.sh starts it with lab.sh).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkProxy>
#include <QTimer>

#include <cstdio>
#include <memory>

#include "lab/lab_env.h"
#include "net/device_table.h"
#include "net/network_runtime.h"
#include "protocol/requests.h"

namespace {

struct Result {
    int listed = 0;
    std::uint32_t systemDropped = 0;
    qint64 elapsedMs = 0;
    int receiveBuffer = 0;  // as the system reports it
};

Result RunOnce(const vantor::lab::LabEnvironment& lab, int devices, int jitterMs, int receiveBuffer, int timeoutMs)
{
    const auto& device = lab.devices.front();
    vantor::lab::DeviceProcess sim(device.netns, QStringLiteral(VANTOR_SIM_PATH),
                                   {"--devices", QString::number(devices), "--jitter", QString::number(jitterMs),
                                    "--interface", device.interfaceName, "--log", "/dev/null"});
    if (!sim.start() || !sim.waitForUdpPort(vantor::RequestPort)) {
        std::fprintf(stderr, "vantor-sim did not start\n");
        std::exit(1);
    }

    vantor::NetworkRuntime::Options options;
    options.listener.receiveBufferBytes = receiveBuffer;
    vantor::NetworkRuntime runtime(std::make_shared<vantor::SystemAdapterSource>(), options);
    vantor::DeviceTable table;
    QObject::connect(&runtime, &vantor::NetworkRuntime::devicesFound,
                     [&](const std::vector<vantor::ScanDevice>& batch) {
                         for (const auto& d : batch) table.AddDevice(d);
                     });
    QEventLoop loop;
    QObject::connect(&runtime, &vantor::NetworkRuntime::listening, &loop, &QEventLoop::quit);
    if (runtime.StartNetwork()) {
        std::fprintf(stderr, "network did not start\n");
        std::exit(1);
    }
    loop.exec();

    Result r;
    QElapsedTimer clock;
    clock.start();
    runtime.SendDatagram(vantor::BuildScanRequest(runtime.localMac()));
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (table.deviceCount() >= devices || clock.elapsed() > timeoutMs) loop.quit();
    });
    poll.start(5);
    loop.exec();
    r.elapsedMs = clock.elapsed();
    r.listed = table.deviceCount();
    r.systemDropped = runtime.stats().systemDropped;
    r.receiveBuffer = runtime.stats().receiveBufferBytes;
    runtime.StopNetwork();
    return r;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    const auto lab = vantor::lab::ReadLabEnvironment();
    if (!lab || lab->devices.empty()) {
        std::fprintf(stderr, "run me inside the lab: tests/lab/lab.sh with -- %s\n", argv[0]);
        return 1;
    }
    struct Case {
        int devices, jitterMs, receiveBuffer;
    } cases[] = {
        {1000, 0, 8 * 1024 * 1024},
        // Linux doubles what is asked for; half of 208 KiB is asked so the
        // socket really holds 208 KiB, as a stock desktop's does by default.
        {1000, 0, 106496},
        {10000, 100, 8 * 1024 * 1024},
        {10000, 100, 106496},
    };
    bool ok = true;
    for (const auto& c : cases) {
        const Result r = RunOnce(*lab, c.devices, c.jitterMs, c.receiveBuffer, 20000);
        std::printf("%6d devices, jitter 0-%3d ms, receive buffer %7d bytes: listed %6d in %5lld ms, system dropped %u\n",
                    c.devices, c.jitterMs, r.receiveBuffer, r.listed, static_cast<long long>(r.elapsedMs),
                    r.systemDropped);
        ok = ok && r.listed == c.devices && r.systemDropped == 0;
    }
    return ok ? 0 : 2;
}
