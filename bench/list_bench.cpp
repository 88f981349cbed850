// SPDX-License-Identifier: Apache-2.0
// The main window's device list under load, offscreen: how much
// user-interface thread time listing 10,000 and 100,000 devices costs when
// they arrive in batches, and the memory a listed row takes in the window.
// The window is the real one; its network talks to loopback only.
#include <QApplication>
#include <QElapsedTimer>
#include <QUdpSocket>
#include <malloc.h>

#include <cstdio>

#include "app/main_window.h"
#include "sample_devices.h"
#include "ui/message_box.h"

namespace {

using vantor::bench::SampleDevice;

// One Ethernet adapter, so the window's network starts without the system's.
class FixedAdapter final : public vantor::AdapterSource {
public:
    std::optional<vantor::AdapterList> List() const override
    {
        vantor::AdapterInfo a;
        a.description = QStringLiteral("bench");
        a.hardwareAddress = {0x02, 0x00, 0x00, 0x00, 0x00, 0x01};
        a.isEthernet = true;
        a.address = 0xC6336400u + 10;  // 198.51.100.10
        a.mask = 0xFFFFFF00u;
        return std::vector{a};
    }
};

// Large blocks are mapped, not taken from the heap's arena: count both.
std::size_t HeapInUse()
{
    const auto m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// Replies arriving as the listener hands them over: `perBatch` every 25 ms.
// Returns the user-interface thread's time in ms spent listing and painting.
double ListInBatches(std::uint32_t devices, std::uint32_t perBatch, std::size_t* bytesPerRow)
{
    const auto before = HeapInUse();
    std::vector<vantor::DeviceBatch> batches;
    for (std::uint32_t i = 0; i < devices; i += perBatch) {
        vantor::DeviceBatch b;
        for (std::uint32_t j = i; j < std::min(devices, i + perBatch); ++j) b.Add(vantor::ViewOf(SampleDevice(j)));
        batches.push_back(std::move(b));
    }
    vantor::NetworkRuntime::Options loopback;
    QUdpSocket sink;  // takes the window's scan requests
    sink.bind(QHostAddress::LocalHost, 0);
    loopback.sender.destination = QHostAddress::LocalHost;
    loopback.sender.port = sink.localPort();
    loopback.listener.port = 0;
    vantor::NetworkRuntime network(
        std::make_shared<FixedAdapter>(), loopback);
    vantor::MainWindow window(network);
    if (!window.Initialise()) std::exit(1);
    window.show();
    QApplication::processEvents();
    vantor::DeviceListModel& model = window.deviceModel();

    qint64 listingNs = 0;  // of which the table and the model's row insertion
    QElapsedTimer clock;
    clock.start();
    for (auto& b : batches) {
        QElapsedTimer listing;
        listing.start();
        model.AddDevices(std::move(b));
        listingNs += listing.nsecsElapsed();
        QApplication::processEvents();  // layout and paint, as the window's loop would
    }
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    std::printf("  (%u devices: %.1f ms listing in the table and the model, the rest layout and paint)\n", devices,
                static_cast<double>(listingNs) / 1e6);
    batches = {};
    const auto after = HeapInUse();
    if (bytesPerRow) *bytesPerRow = after > before ? (after - before) / devices : 0;
    if (model.rowCount() != static_cast<int>(devices)) std::fprintf(stderr, "listed %d\n", model.rowCount());
    return ms;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::size_t perRow = 0;
    const double ten = ListInBatches(10000, 500, nullptr);
    std::printf("10,000 devices in batches of 500: %.1f ms of UI thread (target <= 20)\n", ten);
    const double hundred = ListInBatches(100000, 2500, &perRow);
    std::printf("100,000 devices in batches of 2,500: %.1f ms of UI thread (target <= 120)\n", hundred);
    std::printf("memory per listed row in the window: %zu bytes (target <= 200)\n", perRow);
    // 10,000 replies per second arrive as 250 every 25 ms.
    const double steady = ListInBatches(10000, 250, nullptr);
    std::printf("10,000 replies/s: %.1f%% of a core on the UI thread (target < 10%%)\n", steady / 1000.0 * 100.0);
    return (ten <= 20 && hundred <= 120 && perRow <= 200 && steady < 100) ? 0 : 2;
}
