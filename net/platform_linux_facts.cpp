// SPDX-License-Identifier: Apache-2.0
// The diagnosis's facts on Linux, from /proc and /sys as any user may read
// them, and the firewall from `nft -j list ruleset` where this user may.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

#include <cerrno>

#include <array>

#include "net/firewall_rules.h"
#include "net/platform.h"

namespace vantor::platform {
namespace {

std::optional<QByteArray> ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

std::optional<int> ReadNumber(const QString& path)
{
    const auto text = ReadAll(path);
    if (!text) return std::nullopt;
    bool ok = false;
    const int n = text->trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

}  // namespace

diagnosis::System ThisSystem()
{
    return diagnosis::System::Linux;
}

std::optional<std::uint64_t> ReversePathDrops()
{
    // Pairs of lines: "TcpExt: Name Name ..." then "TcpExt: 1 2 ...".
    const auto text = ReadAll(QStringLiteral("/proc/net/netstat"));
    if (!text) return std::nullopt;
    const QList<QByteArray> lines = text->split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        const QList<QByteArray> names = lines[i].simplified().split(' ');
        const QList<QByteArray> values = lines[i + 1].simplified().split(' ');
        const qsizetype at = names.indexOf(QByteArrayLiteral("IPReversePathFilter"));
        if (at < 0 || at >= values.size()) continue;
        bool ok = false;
        const std::uint64_t n = values[at].toULongLong(&ok);
        if (ok) return n;
    }
    return std::nullopt;
}

std::optional<int> ReversePathFilter(const QString& adapter)
{
    // Names come from the system's own list; one with a slash could not
    // name an adapter, but could name another file.
    if (adapter.isEmpty() || adapter.contains(QLatin1Char('/')) || adapter == QLatin1String("..")) {
        return std::nullopt;
    }
    return ReadNumber(QStringLiteral("/proc/sys/net/ipv4/conf/%1/rp_filter").arg(adapter));
}

std::optional<bool> AdapterHasLink(const QString& adapter, int)
{
    if (adapter.isEmpty() || adapter.contains(QLatin1Char('/')) || adapter == QLatin1String("..")) {
        return std::nullopt;
    }
    // Reading it fails (EINVAL) while the adapter is down: no link then either.
    if (!QFileInfo::exists(QStringLiteral("/sys/class/net/%1").arg(adapter))) return std::nullopt;
    const auto carrier = ReadNumber(QStringLiteral("/sys/class/net/%1/carrier").arg(adapter));
    return carrier.value_or(0) == 1;
}

int AdapterMasterIndex(const QString& adapter)
{
    if (adapter.isEmpty() || adapter.contains(QLatin1Char('/')) || adapter == QLatin1String("..")) return 0;
    // The link to the master is there only while the adapter is enslaved.
    return ReadNumber(QStringLiteral("/sys/class/net/%1/master/ifindex").arg(adapter)).value_or(0);
}

diagnosis::RouteFacts DefaultRoute()
{
    // Iface Destination Gateway Flags RefCnt Use Metric Mask ...: the
    // default route has destination and mask 0; the lowest metric wins.
    const auto text = ReadAll(QStringLiteral("/proc/net/route"));
    if (!text) return {};
    diagnosis::RouteFacts route{.known = true};
    long best = -1;
    const QList<QByteArray> lines = text->split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> f = lines[i].simplified().split(' ');
        if (f.size() < 8 || f[1] != "00000000" || f[7] != "00000000") continue;
        bool ok = false;
        const int flags = f[3].toInt(&ok, 16);
        if (!ok || !(flags & 0x1)) continue;  // RTF_UP
        const long metric = f[6].toLong();
        if (best < 0 || metric < best) {
            best = metric;
            route.defaultAdapter = f[0].toStdString();
        }
    }
    return route;
}

std::optional<diagnosis::PortHolder> UdpPortHolder(std::uint16_t port, bool& allReadable)
{
    allReadable = false;
    // sl local_address rem_address st tx_queue:rx_queue tr:tm->when retrnsmt uid timeout inode ...
    QList<QByteArray> inodes;
    for (const char* table : {"/proc/net/udp", "/proc/net/udp6"}) {
        const auto text = ReadAll(QLatin1String(table));
        if (!text) continue;
        const QList<QByteArray> lines = text->split('\n');
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QList<QByteArray> f = lines[i].simplified().split(' ');
            if (f.size() < 10) continue;
            const qsizetype colon = f[1].lastIndexOf(':');
            bool ok = false;
            if (colon < 0 || f[1].mid(colon + 1).toUInt(&ok, 16) != port || !ok) continue;
            inodes << QByteArrayLiteral("socket:[") + f[9] + ']';
        }
    }
    if (inodes.isEmpty()) {
        allReadable = true;
        return std::nullopt;
    }
    bool everyone = true;
    const QString self = QString::number(::getpid());
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs);
    for (const QString& pid : pids) {
        if (pid == self) continue;
        const QString dir = QStringLiteral("/proc/%1/fd").arg(pid);
        // Another user's descriptors are hidden without root.
        if (::access(QFile::encodeName(dir).constData(), R_OK | X_OK) != 0) {
            if (errno != ENOENT) everyone = false;  // a process that ended meanwhile hid nothing
            continue;
        }
        const QStringList entries = QDir(dir).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& fd : entries) {
            std::array<char, 64> target{};
            const QByteArray path = QFile::encodeName(dir + QLatin1Char('/') + fd);
            const ssize_t n = ::readlink(path.constData(), target.data(), target.size() - 1);
            if (n <= 0 || !inodes.contains(QByteArray(target.data(), static_cast<qsizetype>(n)))) continue;
            diagnosis::PortHolder holder;
            holder.pid = pid.toLongLong();
            holder.name = ReadAll(QStringLiteral("/proc/%1/comm").arg(pid)).value_or(QByteArray()).trimmed().toStdString();
            const QList<QByteArray> args =
                ReadAll(QStringLiteral("/proc/%1/cmdline").arg(pid)).value_or(QByteArray()).split('\0');
            if (holder.name == "vantor-cli" && args.size() > 1) holder.command = args[1].toStdString();
            allReadable = everyone;
            return holder;
        }
    }
    allReadable = everyone;
    return std::nullopt;
}

diagnosis::FirewallFacts ReadFirewall(std::uint16_t port)
{
    QString nft = QStandardPaths::findExecutable(QStringLiteral("nft"));
    if (nft.isEmpty()) {
        nft = QStandardPaths::findExecutable(QStringLiteral("nft"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    }
    if (nft.isEmpty()) return {.reading = diagnosis::FirewallReading::NotInstalled};
    QProcess process;
    process.start(nft, {QStringLiteral("-j"), QStringLiteral("list"), QStringLiteral("ruleset")});
    if (!process.waitForFinished(5000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished(1000);
        return {.reading = diagnosis::FirewallReading::NotReadable};
    }
    diagnosis::FirewallFacts facts = JudgeNftRuleset(process.readAllStandardOutput(), port);
    // Rules iptables-legacy holds are not in nft's list: what nft lets in
    // may still be dropped there.
    const auto legacy = ReadAll(QStringLiteral("/proc/net/ip_tables_names"));
    if (facts.reading == diagnosis::FirewallReading::Accepts && legacy && !legacy->trimmed().isEmpty()) {
        facts.reading = diagnosis::FirewallReading::Unknown;
    }
    return facts;
}

}  // namespace vantor::platform
