// SPDX-License-Identifier: Apache-2.0
// The network lab as a test inside it sees it: what tests/lab/lab.sh
// describes in VANTOR_LAB_* variables, and programs started in the lab's
// device namespaces.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vantor::lab {

// One end of a segment: a PC adapter or a device's interface.
struct Endpoint {
    QString interfaceName;
    QString address;        // dotted quad
    int prefixLength = 0;
    QString mac;            // as lab.sh sets it: lower case, colons
    int segment = 0;        // 1 or 2
};

struct Device : Endpoint {
    QString netns;
};

struct LabEnvironment {
    QString name;
    QString pcNetns;
    QString switchNetns;
    int segments = 0;
    bool pcDhcp = false;            // PC addresses carry a lease's finite lifetime
    std::vector<Endpoint> adapters;  // the PC's, segment 1 first
    std::vector<Device> devices;     // in lab.sh's order

    // The PC adapter on a device's segment: the one its broadcasts travel.
    const Endpoint& AdapterFor(const Device& device) const;
};

// Absent outside a lab. Inside one, a description that does not add up (lists
// of different lengths, an address that does not parse) is absent too, with
// the reason in `whyNot`, so a test fails on it instead of testing half a lab.
std::optional<LabEnvironment> ReadLabEnvironment(
    const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(), QString* whyNot = nullptr);

// VANTOR_LAB=1: this process was started by lab.sh in a lab's PC namespace.
bool InLab(const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());

// A program run in a network namespace with `ip netns exec`, which execs it:
// the QProcess's pid is the program's own. Stopped when destroyed: SIGTERM,
// then SIGKILL if it has not ended within the grace time.
class DeviceProcess {
public:
    DeviceProcess(QString netns, QString program, QStringList arguments = {});
    ~DeviceProcess();
    DeviceProcess(const DeviceProcess&) = delete;
    DeviceProcess& operator=(const DeviceProcess&) = delete;

    // Output goes to the test's own by default (ForwardedChannels), where
    // ctest shows it on failure; set another mode on process() before start().
    // The timeouts bound a failure; a loaded machine may take seconds to
    // start an interpreter.
    bool start(int timeoutMs = 30000);

    // Waits until the program is in its namespace and a UDP socket is bound
    // to `port` there (IPv4 or IPv6, any address): from then on a request
    // sent to it is not lost. False when the program ends or time runs out.
    bool waitForUdpPort(quint16 port, int timeoutMs = 30000);

    void stop(int graceMs = 3000);

    bool running() const { return process_.state() != QProcess::NotRunning; }
    qint64 pid() const { return process_.processId(); }
    const QString& netns() const { return netns_; }
    QProcess& process() { return process_; }

private:
    QString netns_;
    QProcess process_;
};

// `ip`, which may live in an sbin directory that PATH lacks.
QString IpProgram();

// "net:[4026532290]"-style identity of a named namespace and of a process's,
// to tell where a process runs; empty when it cannot be read.
QString NamespaceIdentity(const QString& netns);
QString ProcessNamespaceIdentity(qint64 pid);

}  // namespace vantor::lab
