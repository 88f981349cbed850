// SPDX-License-Identifier: Apache-2.0
// The decoder must never be what limits a scan: target 20 million scan
// replies decoded per second on one core, each to its complete device values.
#include <benchmark/benchmark.h>

#include <type_traits>
#include <variant>

#include "protocol/replies.h"
#include "protocol/reply_decoder.h"
#include "protocol/reply_format.h"

namespace {

const vantor::MacAddress Pc{0x02, 0x11, 0x22, 0x33, 0x44, 0x55};
const vantor::MacAddress Device{0x00, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E};

// As the table gets it (a ScanDevice of its own), and as the listener reads
// it (in place, copied once into its batch).
template <class Reply>
void DecodeScanReply(benchmark::State& state)
{
    constexpr bool inPlace = std::is_same_v<Reply, vantor::ReplyInPlace>;
    using Result = std::conditional_t<inPlace, vantor::DeviceView, vantor::ScanDevice>;
    const auto decode = [](vantor::ByteView reply) {
        if constexpr (inPlace) {
            return vantor::DecodeReplyInPlace(reply, Pc);
        } else {
            return vantor::DecodeReply(reply, Pc);
        }
    };
    const vantor::Bytes reply =
        vantor::BuildScanReply({Device, Pc, {203, 0, 113, 17}, "2.4.1", "QX-000123", "Warehouse bridge 17", "secret"});
    if (!std::holds_alternative<Result>(decode(reply))) {
        state.SkipWithError("the sample reply does not decode");
        return;
    }
    for (auto _ : state) {
        auto decoded = decode(reply);
        benchmark::DoNotOptimize(decoded);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DecodeScanReply<vantor::DecodedReply>)->Name("DecodeScanReply");
BENCHMARK(DecodeScanReply<vantor::ReplyInPlace>)->Name("DecodeScanReplyInPlace");

void FormatLinkReport(benchmark::State& state)
{
    vantor::LinkReplyFields f{Device, Pc, true, "inet addr:203.0.113.17  Bcast:203.0.113.255  Mask:255.255.255.0", {},
                              "RX bytes:123456 (120.5 KiB)  TX bytes:654321 (639.0 KiB)"};
    for (std::uint32_t i = 0; i < 12; ++i) f.counters[i] = 1000u * i + 7;
    const auto decoded = vantor::DecodeReply(vantor::BuildLinkReply(f), Pc);
    const auto* link = std::get_if<vantor::LinkReplyResult>(&decoded);
    if (!link) {
        state.SkipWithError("the sample reply does not decode");
        return;
    }
    for (auto _ : state) {
        auto status = vantor::LinkStatusText(*link);
        auto report = vantor::LinkReport(*link);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(report);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FormatLinkReport);

}  // namespace
