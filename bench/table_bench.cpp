// SPDX-License-Identifier: Apache-2.0
// The duplicate test and the add must stay flat per reply from 1,000 to
// 100,000 listed devices, and a listed device must cost at most 200 bytes.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>

#include "net/device_table.h"
#include "sample_devices.h"

namespace {

using vantor::bench::SampleDevice;

// One scan's worth of replies against a table of `listed` devices: each
// device answers twice, so half the replies are duplicates.
void AddPerReply(benchmark::State& state)
{
    const auto listed = static_cast<std::uint32_t>(state.range(0));
    std::vector<vantor::ScanDevice> replies;
    for (std::uint32_t i = 0; i < 1000; ++i) replies.push_back(SampleDevice(listed + i));
    for (std::uint32_t i = 0; i < 1000; ++i) replies.push_back(SampleDevice(listed + i));
    for (auto _ : state) {
        state.PauseTiming();
        auto table = std::make_unique<vantor::DeviceTable>();
        for (std::uint32_t i = 0; i < listed; ++i) table->AddDevice(SampleDevice(i));
        auto copies = replies;
        state.ResumeTiming();
        for (auto& r : copies) benchmark::DoNotOptimize(table->AddDevice(std::move(r)));
        state.PauseTiming();
        table.reset();  // tearing down is not part of listing
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(replies.size()));
}
BENCHMARK(AddPerReply)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->Iterations(20);

void MemoryPerDevice(benchmark::State& state)
{
    const auto count = static_cast<std::uint32_t>(state.range(0));
    std::vector<vantor::ScanDevice> replies;
    for (std::uint32_t i = 0; i < count; ++i) replies.push_back(SampleDevice(i));
    double perDevice = 0;
    for (auto _ : state) {
        const auto before = mallinfo2().uordblks;
        {
            vantor::DeviceTable table;
            for (const auto& r : replies) table.AddDevice(r);
            perDevice = static_cast<double>(mallinfo2().uordblks - before) / count;
        }
    }
    state.counters["bytes_per_device"] = perDevice;
}
BENCHMARK(MemoryPerDevice)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
