// SPDX-License-Identifier: Apache-2.0
// The base of every lab test fixture. Each fixture class has one lab shape,
// and one ctest entry runs all its cases in a lab of that shape (vantor_test's
// LAB names the fixture and the shape, cmake/VantorTests.cmake): a new case of
// a fixture runs with no change elsewhere.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "lab/lab_env.h"
#include "lab/lab_run.h"
#include "lab/lab_sims.h"

namespace vantor::lab {

// What lab.sh built: the names are those of VANTOR_LAB_SHAPES in
// tests/lab/VantorLab.cmake, the lab.sh arguments there.
struct Shape {
    int devices = 1;
    int segments = 1;
    bool pcDhcp = false;
    bool operator==(const Shape&) const = default;
};
inline constexpr Shape OneDevice{1, 1, false};
inline constexpr Shape OneDeviceDhcp{1, 1, true};
inline constexpr Shape ThreeDevices{3, 1, false};
inline constexpr Shape TwoSegments{2, 2, false};
inline constexpr Shape ThreeDevicesTwoSegments{3, 2, false};
inline constexpr Shape FourDevicesTwoSegments{4, 2, false};

inline std::ostream& operator<<(std::ostream& out, const Shape& shape)
{
    return out << shape.devices << " device(s) on " << shape.segments << " segment(s)"
               << (shape.pcDhcp ? ", the PC's addresses leased" : "");
}

class LabFixture : public ::testing::Test {
protected:
    explicit LabFixture(Shape shape) : shape_(shape) {}

    // Outside a lab the cases are skipped. Inside one whose description does
    // not add up, or that is not the fixture's shape (its entry names another),
    // they fail rather than test half of what they are meant to.
    void SetUp() override
    {
        QString why;
        auto lab = ReadLabEnvironment(QProcessEnvironment::systemEnvironment(), &why);
        if (!lab && !InLab()) GTEST_SKIP() << "runs inside a lab (lab.sh with): " << why.toStdString();
        ASSERT_TRUE(lab.has_value()) << why.toStdString();
        const Shape built{static_cast<int>(lab->devices.size()), lab->segments, lab->pcDhcp};
        ASSERT_EQ(built, shape_) << "the fixture's ctest entry builds another lab than the fixture's";
        lab_ = std::move(*lab);
        sims_ = std::make_unique<Emulators>(lab_);
    }

    // vantor-sim in lab device `deviceIndex`'s namespace, playing `devices`,
    // stopped when the test ends; its log is SimLog(n) for the n-th started.
    DeviceProcess* StartSim(std::size_t deviceIndex, const QJsonArray& devices, const QStringList& extra = {})
    {
        DeviceProcess* sim = sims_->Start(deviceIndex, devices, extra);
        EXPECT_NE(sim, nullptr) << "vantor-sim did not start on lab device " << deviceIndex;
        return sim;
    }
    std::vector<QJsonObject> SimLog(std::size_t started = 0) const { return sims_->Log(started); }
    std::vector<QJsonObject> Requests(std::size_t started, const QString& kind, const QString& destinationMac = {}) const
    {
        return sims_->Requests(started, kind, destinationMac);
    }

    // A file of the test's own, removed when it ends.
    QString FilePath(const QString& name) const { return sims_->FilePath(name); }

    // A program run to its end; one that did not end by itself fails the test.
    static RunResult RunProgram(const QString& program, const QStringList& arguments, const QByteArray& input = {})
    {
        RunResult r = RunToEnd(program, arguments, input);
        EXPECT_TRUE(r.failure.isEmpty()) << r.failure.toStdString() << "\n" << r.err.toStdString();
        return r;
    }

    // Gives the lab's PC one of lab.sh's conditions ("on") or takes it away
    // ("off"); whether lab.sh did so.
    bool PcCondition(const QString& how, const QString& condition) const
    {
        const QString script = qEnvironmentVariable("VANTOR_LAB_SCRIPT");
        EXPECT_FALSE(script.isEmpty()) << "lab.sh names itself in VANTOR_LAB_SCRIPT";
        const RunResult r = RunToEnd(script, {"condition", lab_.name, how, condition}, {});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return r.failure.isEmpty() && r.code == 0;
    }

    LabEnvironment lab_;
    std::unique_ptr<Emulators> sims_;

private:
    Shape shape_;
};

// A fixture whose cases share one emulator, started once for the whole suite
// on the lab's first device: a fleet that takes seconds to ask about need not
// be started for every case. The derived fixture's SetUpTestSuite calls
// StartSharedSim, its TearDownTestSuite StopSharedSim; each case fails when
// the emulator did not start.
class SharedSimFixture : public LabFixture {
protected:
    using LabFixture::LabFixture;

    static void StartSharedSim(const QJsonArray& devices)
    {
        // Outside a lab every case is skipped, in a wrong one failed (SetUp).
        const auto lab = ReadLabEnvironment();
        if (!lab || lab->devices.empty()) return;
        shared_ = new Emulators(*lab);
        sharedSim_ = shared_->Start(0, devices);
    }

    static void StopSharedSim()
    {
        delete shared_;
        shared_ = nullptr;
        sharedSim_ = nullptr;
    }

    void SetUp() override
    {
        LabFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_NE(sharedSim_, nullptr) << "vantor-sim did not start";
    }

    // The shared emulator's log of one kind of request, to one device if named.
    static std::vector<QJsonObject> SharedRequests(const QString& kind, const QString& destinationMac = {})
    {
        return shared_->Requests(0, kind, destinationMac);
    }

private:
    static inline Emulators* shared_ = nullptr;
    static inline DeviceProcess* sharedSim_ = nullptr;
};

}  // namespace vantor::lab
