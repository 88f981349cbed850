// SPDX-License-Identifier: Apache-2.0
// What the benchmarks that run in the lab share: the PC side kept on one
// processor and the emulator on another, the lab read, the runs asked for.
#pragma once

#include <QString>
#include <QStringList>

#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "lab/lab_env.h"
#include "protocol/types.h"

namespace vantor::bench {

// Which processor the emulator gets, or -1 to leave both sides unpinned.
// Call it before any thread starts: the listener inherits it.
inline int SplitProcessors()
{
    const unsigned count = std::thread::hardware_concurrency();
    if (count < 2) return -1;
    cpu_set_t mine;
    CPU_ZERO(&mine);
    CPU_SET(0, &mine);
    if (sched_setaffinity(0, sizeof mine, &mine) != 0) return -1;
    return static_cast<int>(count) - 1;
}

struct LabBench {
    lab::LabEnvironment lab;
    int runs = 5;
};

// The lab this runs in and the runs asked for (the first argument); ends the
// program saying how to run it when it is not in a lab.
inline LabBench ReadLabBench(int argc, char** argv, const char* runsName)
{
    const auto lab = lab::ReadLabEnvironment();
    if (!lab || lab->devices.empty()) {
        std::fprintf(stderr, "run me inside the lab: tests/lab/lab.sh with -- %s [%s]\n", argv[0], runsName);
        std::exit(1);
    }
    return {*lab, argc > 1 ? std::max(1, QString(argv[1]).toInt()) : 5};
}

// vantor-sim on the first lab device, on its own processor where it has one.
inline std::unique_ptr<lab::DeviceProcess> StartSim(const lab::LabEnvironment& lab, int simProcessor,
                                                    QStringList arguments)
{
    const auto& device = lab.devices.front();
    QString program = QStringLiteral(VANTOR_SIM_PATH);
    arguments << "--interface" << device.interfaceName;
    if (simProcessor >= 0) {
        arguments = QStringList{"-c", QString::number(simProcessor), program} + arguments;
        program = QStringLiteral("taskset");
    }
    auto sim = std::make_unique<lab::DeviceProcess>(device.netns, program, arguments);
    if (!sim->start() || !sim->waitForUdpPort(RequestPort)) {
        std::fprintf(stderr, "vantor-sim did not start\n");
        std::exit(1);
    }
    return sim;
}

}  // namespace vantor::bench
