// SPDX-License-Identifier: Apache-2.0
#include "lab/lab_env.h"

#include "protocol/address_rules.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <sys/stat.h>

#include <utility>

namespace vantor::lab {
namespace {

// Turns the VANTOR_LAB_* variables into a checked LabEnvironment and runs programs inside network
// namespaces. ReadLabEnvironment splits the lists with Words, checks entries with ParseCidr and
// IsMac, and leaves through Reject at the first failure, so a caller gets a complete description
// or nothing. DeviceProcess runs its program through `ip netns exec`; start() has to come before
// waitForUdpPort(), which compares the namespace identities of the process and of its target
// before it believes the process's socket table.
QStringList Words(const QProcessEnvironment& env, const char* name)
{
    return env.value(QString::fromLatin1(name)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool ParseCidr(const QString& text, Endpoint& out)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 2 || !ParseDottedQuad(parts[0].toStdString())) return false;
    // toInt gives 0 for text that is no number, which would pass as a prefix length, so the
    // pattern is checked first.
    static const QRegularExpression digits(QStringLiteral("^\\d{1,2}$"));
    if (!digits.match(parts[1]).hasMatch() || parts[1].toInt() > 32) return false;
    out.address = parts[0];
    out.prefixLength = parts[1].toInt();
    return true;
}

bool IsMac(const QString& text)
{
    return ParseMacStrict(text.toStdString()).has_value();
}

std::optional<LabEnvironment> Reject(QString* whyNot, const QString& reason)
{
    if (whyNot) *whyNot = reason;
    return std::nullopt;
}

// /proc/<pid>/net/udp and udp6 list the sockets of the namespace that process
// is in, wherever the reader is.
bool UdpPortBound(qint64 pid, quint16 port)
{
    // The kernel writes the port as four upper-case hex digits after a colon: 60000 is ":EA60", 80
    // is ":0050". The colon and the padding make the suffix match exact.
    const QString wanted = QStringLiteral(":%1").arg(port, 4, 16, QLatin1Char('0')).toUpper();
    for (const char* table : {"udp", "udp6"}) {
        QFile file(QStringLiteral("/proc/%1/net/%2").arg(pid).arg(QLatin1String(table)));
        if (!file.open(QIODevice::ReadOnly)) continue;
        file.readLine();  // column titles
        while (!file.atEnd()) {
            const auto fields = QString::fromLatin1(file.readLine()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // The second field is the local address; matching only its end accepts a socket bound
            // to any address.
            if (fields.size() > 1 && fields[1].endsWith(wanted)) return true;
        }
    }
    return false;
}

}  // namespace

// Segments count from 1 and adapters are stored in segment order, so segment 2 is adapters[1].
// at() throws for a segment without an adapter.
const Endpoint& LabEnvironment::AdapterFor(const Device& device) const
{
    return adapters.at(static_cast<std::size_t>(device.segment - 1));
}

bool InLab(const QProcessEnvironment& env)
{
    return env.value(QStringLiteral("VANTOR_LAB")) == QLatin1String("1");
}

std::optional<LabEnvironment> ReadLabEnvironment(const QProcessEnvironment& env, QString* whyNot)
{
    if (!InLab(env)) return Reject(whyNot, QStringLiteral("not in a lab: VANTOR_LAB is not 1"));

    LabEnvironment lab;
    lab.name = env.value(QStringLiteral("VANTOR_LAB_NAME"));
    lab.pcNetns = env.value(QStringLiteral("VANTOR_LAB_PC"));
    lab.switchNetns = env.value(QStringLiteral("VANTOR_LAB_SWITCH"));
    lab.pcDhcp = env.value(QStringLiteral("VANTOR_LAB_PC_DHCP")) == QLatin1String("1");
    bool ok = false;
    lab.segments = env.value(QStringLiteral("VANTOR_LAB_SEGMENTS")).toInt(&ok);
    if (!ok || lab.segments < 1 || lab.segments > 2) return Reject(whyNot, QStringLiteral("VANTOR_LAB_SEGMENTS is not 1 or 2"));
    if (lab.pcNetns.isEmpty()) return Reject(whyNot, QStringLiteral("VANTOR_LAB_PC is empty"));

    const QStringList pcIfs = Words(env, "VANTOR_LAB_PC_IFS");
    const QStringList pcAddrs = Words(env, "VANTOR_LAB_PC_ADDRS");
    const QStringList pcMacs = Words(env, "VANTOR_LAB_PC_MACS");
    // Checked before the loop, which indexes all three lists by segment and would otherwise run
    // past the end of a short one.
    if (pcIfs.size() != lab.segments || pcAddrs.size() != lab.segments || pcMacs.size() != lab.segments) {
        return Reject(whyNot, QStringLiteral("PC adapter lists do not give one adapter per segment"));
    }
    for (int i = 0; i < lab.segments; ++i) {
        Endpoint a;
        a.interfaceName = pcIfs[i];
        a.mac = pcMacs[i];
        // The place in the list decides the segment; AdapterFor relies on this order.
        a.segment = i + 1;
        if (!ParseCidr(pcAddrs[i], a)) return Reject(whyNot, QStringLiteral("PC address %1 does not parse").arg(pcAddrs[i]));
        if (!IsMac(a.mac)) return Reject(whyNot, QStringLiteral("PC MAC %1 does not parse").arg(a.mac));
        lab.adapters.push_back(a);
    }

    const QStringList names = Words(env, "VANTOR_LAB_DEVICES");
    const QStringList ifs = Words(env, "VANTOR_LAB_DEVICE_IFS");
    const QStringList addrs = Words(env, "VANTOR_LAB_DEVICE_ADDRS");
    const QStringList macs = Words(env, "VANTOR_LAB_DEVICE_MACS");
    const QStringList segments = Words(env, "VANTOR_LAB_DEVICE_SEGMENTS");
    const auto n = names.size();
    if (ifs.size() != n || addrs.size() != n || macs.size() != n || segments.size() != n) {
        return Reject(whyNot, QStringLiteral("device lists differ in length"));
    }
    for (qsizetype i = 0; i < n; ++i) {
        Device d;
        d.netns = names[i];
        d.interfaceName = ifs[i];
        d.mac = macs[i];
        d.segment = segments[i].toInt(&ok);
        // Each device names its own segment. Keeping it within 1 to lab.segments is what
        // guarantees AdapterFor a match.
        if (!ok || d.segment < 1 || d.segment > lab.segments) {
            return Reject(whyNot, QStringLiteral("device %1 is on segment %2 of %3").arg(d.netns, segments[i]).arg(lab.segments));
        }
        if (!ParseCidr(addrs[i], d)) return Reject(whyNot, QStringLiteral("device address %1 does not parse").arg(addrs[i]));
        if (!IsMac(d.mac)) return Reject(whyNot, QStringLiteral("device MAC %1 does not parse").arg(d.mac));
        lab.devices.push_back(d);
    }
    return lab;
}

QString IpProgram()
{
    QString found = QStandardPaths::findExecutable(QStringLiteral("ip"));
    if (found.isEmpty()) {
        found = QStandardPaths::findExecutable(QStringLiteral("ip"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                                                      QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
    }
    // With no `ip` found the bare name is returned, so the failure shows when the process is
    // started.
    return found.isEmpty() ? QStringLiteral("ip") : found;
}

QString NamespaceIdentity(const QString& netns)
{
    struct stat st {};
    const QByteArray path = QFile::encodeName(QStringLiteral("/run/netns/") + netns);
    if (::stat(path.constData(), &st) != 0) return {};
    // The inode number of the file under /run/netns is the number the kernel shows in
    // /proc/<pid>/ns/net, so both identities can be compared as text.
    return QStringLiteral("net:[%1]").arg(static_cast<qulonglong>(st.st_ino));
}

QString ProcessNamespaceIdentity(qint64 pid)
{
    // The link's target is "net:[N]", not a path, and symLinkTarget() puts a directory in front of
    // it; the part after the last slash is the identity.
    return QFileInfo(QStringLiteral("/proc/%1/ns/net").arg(pid)).symLinkTarget().section(QLatin1Char('/'), -1);
}

DeviceProcess::DeviceProcess(QString netns, QString program, QStringList arguments) : netns_(std::move(netns))
{
    process_.setProgram(IpProgram());
    process_.setArguments(QStringList{QStringLiteral("netns"), QStringLiteral("exec"), netns_, program} + arguments);
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
}

DeviceProcess::~DeviceProcess()
{
    stop();
}

bool DeviceProcess::start(int timeoutMs)
{
    process_.start();
    // True means that `ip` was started, not that the program already runs in its namespace;
    // waitForUdpPort() settles that.
    return process_.waitForStarted(timeoutMs);
}

bool DeviceProcess::waitForUdpPort(quint16 port, int timeoutMs)
{
    const QString target = NamespaceIdentity(netns_);
    // Without this check an unreadable target would equal an unreadable process identity, both
    // being empty.
    if (target.isEmpty()) return false;
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (!running()) return false;
        // Until `ip` has entered the namespace and exec'd the program, the
        // pid's sockets are those of the namespace it came from.
        if (ProcessNamespaceIdentity(pid()) == target && UdpPortBound(pid(), port)) return true;
        // Tested after the look at the port, so even a timeout of 0 looks once.
        if (deadline.hasExpired()) return false;
        // A short pause that ends at once should the program exit.
        if (process_.waitForFinished(20)) return false;
    }
}

void DeviceProcess::stop(int graceMs)
{
    // Makes a second call harmless, such as the destructor's after an explicit stop().
    if (!running()) return;
    process_.terminate();
    if (process_.waitForFinished(graceMs)) return;
    process_.kill();
    // Waiting after SIGKILL lets QProcess collect the ended child.
    process_.waitForFinished(5000);
}

}  // namespace vantor::lab
