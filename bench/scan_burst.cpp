// SPDX-License-Identifier: Apache-2.0
// Many emulated devices answering one scan at once: every one must be listed,
// with no datagram dropped by the system, also with a stock desktop's 208 KiB
// receive buffer. Runs inside the lab (bench/run.sh starts it with lab.sh).
//
// The emulator stands for devices on the far side of a cable, which use none
// of the PC's processors. Where there are two or more, it is kept to the last
// one and this program (the PC: listener and user-interface thread) to the
// first, so the figures are the PC's own with one processor, not a contest
// for processors with its test equipment.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkProxy>
#include <QTimer>


#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>

#include "lab_bench.h"
#include "net/device_table.h"
#include "net/network_runtime.h"
#include "protocol/requests.h"

namespace {

struct Result {
    int listed = 0;
    std::uint32_t systemDropped = 0;
    qint64 elapsedMs = 0;
    int receiveBuffer = 0;  // as the system reports it
    bool shortWakeupLatency = false;
    double longestStallMs = 0;  // of the PC's processor during the scan
};

// Watches the PC's processor while a scan runs: a thread that asks to sleep
// 1 ms at a time and notes how much longer it took. On a virtual machine the
// host may stop a processor for milliseconds; a stall longer than the receive
// buffer holds loses replies whatever the listener does, and the figure says
// whether a run's losses were that.
class StallWatch {
public:
    StallWatch()
        : thread_([this] {
              using Clock = std::chrono::steady_clock;
              while (!stop_) {
                  const auto before = Clock::now();
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
                  const auto late = Clock::now() - before - std::chrono::milliseconds(1);
                  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(late).count();
                  if (us > longestUs_) longestUs_ = us;
              }
          })
    {
    }
    ~StallWatch()
    {
        stop_ = true;
        thread_.join();
    }
    double longestMs() const { return static_cast<double>(longestUs_.load()) / 1000.0; }

private:
    std::atomic<bool> stop_{false};
    std::atomic<long long> longestUs_{0};
    std::thread thread_;
};


Result RunOnce(const vantor::lab::LabEnvironment& lab, int simProcessor, int devices, int jitterMs, int receiveBuffer)
{
    const auto sim = vantor::bench::StartSim(lab, simProcessor,
                                             {"--devices", QString::number(devices), "--jitter",
                                              QString::number(jitterMs), "--log", "/dev/null"});

    vantor::NetworkRuntime::Options options;
    options.listener.receiveBufferBytes = receiveBuffer;
    vantor::NetworkRuntime runtime(std::make_shared<vantor::SystemAdapterSource>(), options);
    vantor::DeviceTable table;
    QObject::connect(&runtime, &vantor::NetworkRuntime::devicesFound,
                     [&](const vantor::DeviceBatch& batch) {
                         for (const vantor::DeviceView d : batch) table.AddDevice(d);
                     });
    QEventLoop loop;
    QObject::connect(&runtime, &vantor::NetworkRuntime::listening, &loop, &QEventLoop::quit);
    if (runtime.StartNetwork()) {
        std::fprintf(stderr, "network did not start\n");
        std::exit(1);
    }
    loop.exec();

    Result r;
    std::optional<StallWatch> watch(std::in_place);
    QElapsedTimer clock;
    clock.start();
    runtime.SendDatagram(vantor::BuildScanRequest(runtime.localMac()));
    // Every reply is due within the jitter; what has not come a few seconds
    // after that is not coming.
    const qint64 giveUpMs = jitterMs + 3000;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (table.deviceCount() >= devices || clock.elapsed() > giveUpMs) loop.quit();
    });
    poll.start(5);
    loop.exec();
    r.elapsedMs = clock.elapsed();
    r.longestStallMs = watch->longestMs();
    watch.reset();
    r.listed = table.deviceCount();
    r.systemDropped = runtime.stats().systemDropped;
    r.receiveBuffer = runtime.stats().receiveBufferBytes;
    r.shortWakeupLatency = runtime.stats().shortWakeupLatency;
    runtime.StopNetwork();
    return r;
}

}  // namespace

int main(int argc, char** argv)
{
    const int simProcessor = vantor::bench::SplitProcessors();
    QCoreApplication app(argc, argv);
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    const auto [lab, runs] = vantor::bench::ReadLabBench(argc, argv, "runs per case");
    if (simProcessor >= 0) {
        std::printf("PC side on processor 0, emulator on processor %d; %d runs per case\n", simProcessor, runs);
    } else {
        std::printf("one processor: PC side and emulator share it; %d runs per case\n", runs);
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
        int clean = 0;
        double shortestStallWithLoss = -1;
        double longestStallWithout = 0;
        for (int i = 0; i < runs; ++i) {
            const Result r = RunOnce(lab, simProcessor, c.devices, c.jitterMs, c.receiveBuffer);
            std::printf(
                "%6d devices, jitter 0-%3d ms, receive buffer %7d bytes: listed %6d in %5lld ms, system dropped "
                "%4u, longest processor stall %5.1f ms%s\n",
                c.devices, c.jitterMs, r.receiveBuffer, r.listed, static_cast<long long>(r.elapsedMs), r.systemDropped,
                r.longestStallMs, r.shortWakeupLatency ? "" : " (listener without short wake-up latency)");
            if (r.listed == c.devices && r.systemDropped == 0) {
                ++clean;
                longestStallWithout = std::max(longestStallWithout, r.longestStallMs);
            } else if (shortestStallWithLoss < 0 || r.longestStallMs < shortestStallWithLoss) {
                shortestStallWithLoss = r.longestStallMs;
            }
        }
        std::printf("  all listed, none dropped: %d of %d runs; longest stall in those %.1f ms", clean, runs,
                    longestStallWithout);
        if (shortestStallWithLoss >= 0) {
            std::printf(", shortest longest-stall in the others %.1f ms", shortestStallWithLoss);
        }
        std::printf("\n");
        ok = ok && clean == runs;
    }
    return ok ? 0 : 2;
}
