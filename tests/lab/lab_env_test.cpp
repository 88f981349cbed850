// SPDX-License-Identifier: Apache-2.0
#include "lab/lab_env.h"
#include "lab/lab_fixture.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QSet>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace vantor::lab {
namespace {

// Tests the lab's support code at three levels. The first group feeds hand-built variables to
// ReadLabEnvironment, the second checks log reading, request filtering and device JSON, and
// neither needs a lab. The rest run in a real lab through LabFixture, which skips them elsewhere
// and fills lab_ before each case. There StartResponder prepares a Python responder for a device,
// and a test must start it and wait for its port before sending, since a datagram to an unbound
// port is lost.
constexpr quint16 kRequestPort = 60000;
// Replies are awaited here and not on the sending socket's port. The responder's command line
// carries neither port number, so both have to agree with what the script uses.
constexpr quint16 kReplyPort = 50000;

// A description that is valid throughout, for tests to read as it is or to spoil in one place. The
// segments "1 2 1" differ from the device order, so a mix-up of device index and segment shows.
QProcessEnvironment TwoSegmentLab()
{
    QProcessEnvironment env;
    env.insert("VANTOR_LAB", "1");
    env.insert("VANTOR_LAB_NAME", "vl1a2b3");
    env.insert("VANTOR_LAB_SWITCH", "vl1a2b3-sw");
    env.insert("VANTOR_LAB_SEGMENTS", "2");
    env.insert("VANTOR_LAB_PC", "vl1a2b3-pc");
    env.insert("VANTOR_LAB_PC_IFS", "eth0 eth1");
    env.insert("VANTOR_LAB_PC_ADDRS", "198.51.100.10/24 192.0.2.10/24");
    env.insert("VANTOR_LAB_PC_MACS", "02:1b:10:00:00:01 02:1b:10:00:00:02");
    env.insert("VANTOR_LAB_PC_DHCP", "1");
    env.insert("VANTOR_LAB_DEVICES", "vl1a2b3-d1 vl1a2b3-d2 vl1a2b3-d3");
    env.insert("VANTOR_LAB_DEVICE_IFS", "eth0 eth0 eth0");
    env.insert("VANTOR_LAB_DEVICE_ADDRS", "203.0.113.21/24 203.0.113.22/24 198.18.3.23/24");
    env.insert("VANTOR_LAB_DEVICE_MACS", "02:1b:20:00:00:01 02:1b:20:00:00:02 02:1b:20:00:00:03");
    env.insert("VANTOR_LAB_DEVICE_SEGMENTS", "1 2 1");
    return env;
}

TEST(LabEnvironmentParse, ReadsEveryField)
{
    QString why;
    const auto lab = ReadLabEnvironment(TwoSegmentLab(), &why);
    // The lines below dereference the optional, so the test has to end here if it is empty.
    ASSERT_TRUE(lab) << why.toStdString();
    EXPECT_EQ(lab->name, "vl1a2b3");
    EXPECT_EQ(lab->pcNetns, "vl1a2b3-pc");
    EXPECT_EQ(lab->switchNetns, "vl1a2b3-sw");
    EXPECT_EQ(lab->segments, 2);
    EXPECT_TRUE(lab->pcDhcp);
    ASSERT_EQ(lab->adapters.size(), 2u);
    EXPECT_EQ(lab->adapters[1].interfaceName, "eth1");
    EXPECT_EQ(lab->adapters[1].address, "192.0.2.10");
    EXPECT_EQ(lab->adapters[1].prefixLength, 24);
    EXPECT_EQ(lab->adapters[1].mac, "02:1b:10:00:00:02");
    // The segment is not in the variables for the PC; it comes from the adapter's place in the
    // list, here the second.
    EXPECT_EQ(lab->adapters[1].segment, 2);
    ASSERT_EQ(lab->devices.size(), 3u);
    const Device& third = lab->devices[2];
    EXPECT_EQ(third.netns, "vl1a2b3-d3");
    EXPECT_EQ(third.interfaceName, "eth0");
    EXPECT_EQ(third.address, "198.18.3.23");
    EXPECT_EQ(third.mac, "02:1b:20:00:00:03");
    EXPECT_EQ(third.segment, 1);
    // The second device is on segment 2 and so gets eth1; the third is on segment 1 and gets eth0,
    // though its index is higher.
    EXPECT_EQ(lab->AdapterFor(lab->devices[1]).interfaceName, "eth1");
    EXPECT_EQ(lab->AdapterFor(third).interfaceName, "eth0");
}

TEST(LabEnvironmentParse, AbsentOutsideALab)
{
    QString why;
    EXPECT_FALSE(ReadLabEnvironment(QProcessEnvironment(), &why));
    EXPECT_TRUE(why.contains("VANTOR_LAB")) << why.toStdString();
    auto env = TwoSegmentLab();
    // Everything else still describes a valid lab, so this shows that the value has to be exactly
    // "1".
    env.insert("VANTOR_LAB", "0");
    EXPECT_FALSE(InLab(env));
    // Called without `whyNot`, which also takes Reject through its null case.
    EXPECT_FALSE(ReadLabEnvironment(env));
}

TEST(LabEnvironmentParse, RejectsADescriptionThatDoesNotAddUp)
{
    // Each case replaces one variable of a valid lab, so only that variable can cause the
    // rejection. For example, 256 is too large for an octet, "/33" exceeds 32 bits, and segment 3
    // does not exist in a lab of two.
    const struct {
        const char* variable;
        const char* value;
    } cases[] = {
        {"VANTOR_LAB_DEVICE_IFS", "eth0 eth0"},  // one device without an interface
        {"VANTOR_LAB_DEVICE_SEGMENTS", "1 3 1"},  // a segment the lab lacks
        {"VANTOR_LAB_DEVICE_SEGMENTS", "1 x 1"},
        {"VANTOR_LAB_DEVICE_ADDRS", "203.0.113.21/24 203.0.113.256/24 198.18.3.23/24"},
        {"VANTOR_LAB_DEVICE_ADDRS", "203.0.113.21/24 203.0.113.22/33 198.18.3.23/24"},
        {"VANTOR_LAB_DEVICE_ADDRS", "203.0.113.21/24 203.0.113.22 198.18.3.23/24"},  // no prefix length
        {"VANTOR_LAB_DEVICE_MACS", "02:1b:20:00:00:01 02:1b:20:00:00 02:1b:20:00:00:03"},
        {"VANTOR_LAB_PC_IFS", "eth0"},  // two segments, one adapter
        {"VANTOR_LAB_PC_ADDRS", "198.51.100.10/24 192.0.2/24"},
        {"VANTOR_LAB_SEGMENTS", "3"},
        {"VANTOR_LAB_SEGMENTS", ""},
        {"VANTOR_LAB_PC", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + "=" + c.value);
        // A fresh copy each round keeps one case's damage out of the next.
        auto env = TwoSegmentLab();
        env.insert(c.variable, c.value);
        QString why;
        EXPECT_FALSE(ReadLabEnvironment(env, &why));
        // A rejection without a reason would leave a failing lab test with nothing to report.
        EXPECT_FALSE(why.isEmpty());
    }
}

// ---- the emulators' logs and configuration, no lab needed -------------------

// A log as the emulator writes it, in whatever key order and spacing, with a
// line cut short by a write still under way.
TEST(LabToolkit, SimLogRecordsAreReadByFieldNotByText)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("sim.log"));
    QFile log(path);
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("{\"request\":\"scan\",\"destinationMac\":\"FF:FF:FF:FF:FF:FF\"}\n"
              "{ \"count\": 3, \"request\": \"ping\", \"destinationMac\": \"02:00:5e:10:00:01\" }\n"
              "\n"
              "{\"destinationMac\":\"02:00:5E:10:00:02\",\"request\":\"ping\",\"count\":1}\n"
              "{\"request\":\"set-add");
    // Closing flushes QFile's buffer, so that the reader finds all the lines.
    log.close();

    const auto records = ReadSimLog(path);
    // Five lines were written: the blank one gives no record, and the cut one gives an empty
    // object, which leaves four.
    ASSERT_EQ(records.size(), 4u) << "one record a line, the cut one empty";
    EXPECT_TRUE(records[3].isEmpty());
    EXPECT_EQ(Requests(records, "scan").size(), 1u);
    EXPECT_EQ(Requests(records, "ping").size(), 2u);
    // The log has this address with a lower-case "5e" and the filter asks with "5E". The other
    // ping went to an address ending in 02 and has to drop out.
    const auto dock = Requests(records, "ping", QStringLiteral("02:00:5E:10:00:01"));
    ASSERT_EQ(dock.size(), 1u) << "the MAC in any case";
    EXPECT_EQ(dock[0].value("count").toInt(), 3);
    // The cut line begins like this request but must not count as one.
    EXPECT_TRUE(Requests(records, "set-address").empty());
    // A log that does not exist reads as no records, not as an error.
    EXPECT_TRUE(ReadSimLog(dir.filePath(QStringLiteral("never-written.log"))).empty());
}

TEST(LabToolkit, DeviceJsonMakesTheRestFromTheNameUnlessGiven)
{
    // Comparing the whole object also catches a key too many. The parentheses around the expected
    // object keep its commas from splitting the macro's arguments.
    EXPECT_EQ(DeviceJson("02:AA:00:00:00:01", "203.0.113.5", "north"),
              (QJsonObject{{"mac", "02:AA:00:00:00:01"},
                           {"ip", "203.0.113.5"},
                           {"name", "north"},
                           {"firmware", "fw-north"},
                           {"serial", "SN-north"},
                           {"password", "pw-north"}}));
    // Entries in the last argument replace the derived ones or add to them, while a key not given
    // there, such as the firmware, still comes from the name.
    const QJsonObject given = DeviceJson("02:AA:00:00:00:02", "203.0.113.6", "south",
                                         {{"password", ""}, {"ping", "silent"}});
    EXPECT_EQ(given.value("password"), QJsonValue(QString()));
    EXPECT_EQ(given.value("ping"), QJsonValue("silent"));
    EXPECT_EQ(given.value("firmware"), QJsonValue("fw-south"));
}

// ---- inside a lab ---------------------------------------------------------

// Three devices on two segments.
class InsideLab : public LabFixture {
protected:
    InsideLab() : LabFixture(ThreeDevicesTwoSegments) {}

    // Only prepares the process: the caller owns it and calls start(), and destroying it stops the
    // program. The tag is the device's namespace name, by which the broadcast test tells whose
    // reply it reads.
    static std::unique_ptr<DeviceProcess> StartResponder(const Device& device)
    {
        auto p = std::make_unique<DeviceProcess>(
            device.netns, QStringLiteral("python3"),
            QStringList{QStringLiteral(VANTOR_LAB_UDP_SCRIPT), QStringLiteral("respond"), QStringLiteral("--tag"),
                        device.netns, QStringLiteral("--ifname"), device.interfaceName});
        // Its "ready" line is not wanted in the test's output.
        p->process().setProcessChannelMode(QProcess::ForwardedErrorChannel);
        return p;
    }
};

// A PC whose address is a DHCP lease.
class InsideDhcpLab : public LabFixture {
protected:
    InsideDhcpLab() : LabFixture(OneDeviceDhcp) {}
};

// Shared by the static and the DHCP fixture; lab.pcDhcp decides which address lifetime is
// expected. An ASSERT failing here ends this function only, not the calling test.
void ExpectPcAdaptersAsDescribed(const LabEnvironment& lab)
{
    for (const Endpoint& a : lab.adapters) {
        SCOPED_TRACE(a.interfaceName.toStdString());
        const QNetworkInterface nic = QNetworkInterface::interfaceFromName(a.interfaceName);
        ASSERT_TRUE(nic.isValid());
        EXPECT_EQ(nic.type(), QNetworkInterface::Ethernet);
        // Qt reports hardware addresses in upper case, while the lab describes them in lower case.
        EXPECT_EQ(nic.hardwareAddress(), a.mac.toUpper());
        EXPECT_TRUE(nic.flags().testFlags(QNetworkInterface::IsUp | QNetworkInterface::IsRunning |
                                          QNetworkInterface::CanBroadcast));
        bool seen = false;
        for (const QNetworkAddressEntry& e : nic.addressEntries()) {
            // An interface can carry IPv6 addresses too, which the lab does not describe. Without
            // `seen`, an adapter with no IPv4 address would pass with nothing compared.
            if (e.ip().protocol() != QAbstractSocket::IPv4Protocol) continue;
            seen = true;
            EXPECT_EQ(e.ip().toString(), a.address);
            EXPECT_EQ(e.prefixLength(), a.prefixLength);
            // A finite lifetime is how a DHCP lease shows; lab.sh gives one on request only.
            EXPECT_EQ(e.isPermanent(), !lab.pcDhcp);
        }
        EXPECT_TRUE(seen) << "no IPv4 entry";
    }
}

TEST_F(InsideLab, PcAdaptersShowAsEthernetWithTheirMacAndAddress)
{
    ExpectPcAdaptersAsDescribed(lab_);
}

TEST_F(InsideDhcpLab, PcAdaptersShowAsEthernetWithTheirMacAndAddress)
{
    ExpectPcAdaptersAsDescribed(lab_);
}

TEST_F(InsideLab, BroadcastWithoutAnAdapterHasNoRoute)
{
    QUdpSocket socket;
    // The send names no interface and is expected to fail, -1 being writeDatagram's error value.
    // This is why the broadcast test below sets an interface index on every request.
    EXPECT_EQ(socket.writeDatagram(QByteArray("x"), QHostAddress::Broadcast, kRequestPort), -1);
}

TEST_F(InsideLab, DeviceProcessRunsInItsNamespaceAndStopsWithIt)
{
    const Device& device = lab_.devices.back();
    // Declared outside the block so that it outlives the responder and can be looked up once that
    // is gone.
    qint64 pid = 0;
    {
        auto responder = StartResponder(device);
        ASSERT_TRUE(responder->start());
        // Has to come before the identity check: until `ip` has switched namespaces, the pid still
        // shows the one it was started from.
        ASSERT_TRUE(responder->waitForUdpPort(kRequestPort));
        pid = responder->pid();
        EXPECT_EQ(ProcessNamespaceIdentity(pid), NamespaceIdentity(device.netns));
        // Without this, the equality above would also hold for a program that never left the PC's
        // namespace, if both names led to the same one.
        EXPECT_NE(NamespaceIdentity(device.netns), NamespaceIdentity(lab_.pcNetns));
        EXPECT_TRUE(QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)));
    }
    // The block's end ran the destructor, which stops the program and waits for it. A child that
    // had ended but was not yet collected would still have its /proc entry.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)));
}

TEST_F(InsideLab, DeviceProcessStopsAProgramThatIgnoresTerm)
{
    // An ignored signal stays ignored across exec, so sleep inherits the shell's trap. The exec
    // also keeps the pid, so the signals from stop() reach sleep itself.
    DeviceProcess stubborn(lab_.devices.front().netns, QStringLiteral("sh"),
                           {QStringLiteral("-c"), QStringLiteral("trap '' TERM; echo armed; exec sleep infinity")});
    // The default mode forwards output to the test's own, where "armed" could not be read back.
    stubborn.process().setProcessChannelMode(QProcess::SeparateChannels);
    ASSERT_TRUE(stubborn.start());
    // "armed" is printed after the trap is set. Stopping earlier could end the shell by SIGTERM
    // and never reach the SIGKILL step.
    ASSERT_TRUE(stubborn.process().waitForReadyRead(30000));
    EXPECT_EQ(stubborn.process().readAllStandardOutput(), "armed\n");
    stubborn.stop(100);
    EXPECT_FALSE(stubborn.running());
    // QProcess reports a program ended by a signal as CrashExit; a normal exit would mean that
    // sleep had ended by itself.
    EXPECT_EQ(stubborn.process().exitStatus(), QProcess::CrashExit);
}

TEST_F(InsideLab, WaitForUdpPortGivesUpWhenTheProgramEnds)
{
    // `true` exits at once and binds no port, so the wait can end only by noticing the exit or by
    // running out of time.
    DeviceProcess quitter(lab_.devices.front().netns, QStringLiteral("true"));
    ASSERT_TRUE(quitter.start());
    // A timeout far beyond the test's own: returning at all shows the wait
    // noticed the end.
    EXPECT_FALSE(quitter.waitForUdpPort(kRequestPort, 600000));
}

// Requests leave by interface index, as the tool sends them; each must reach
// exactly the devices on that adapter's segment, and each reply must come in
// through that adapter.
TEST_F(InsideLab, BroadcastOutOfEachAdapterReachesTheDevicesOfItsSegment)
{
    // DeviceProcess cannot be copied, so the vector holds pointers; leaving the test, by a failed
    // ASSERT too, stops every responder.
    std::vector<std::unique_ptr<DeviceProcess>> responders;
    for (const Device& d : lab_.devices) {
        responders.push_back(StartResponder(d));
        ASSERT_TRUE(responders.back()->start());
    }
    // Waiting in a second loop lets the interpreters start side by side. All have to be bound
    // before the first request, as nothing is sent twice.
    for (auto& r : responders) ASSERT_TRUE(r->waitForUdpPort(kRequestPort)) << r->netns().toStdString();

    QUdpSocket listener;
    // Bound before anything is sent, since a reply can arrive at once.
    ASSERT_TRUE(listener.bind(QHostAddress::AnyIPv4, kReplyPort)) << listener.errorString().toStdString();
    QUdpSocket sender;
    // Unbound, Qt makes an IPv6 socket, and a mapped 255.255.255.255 with
    // an interface index does not leave it.
    ASSERT_TRUE(sender.bind(QHostAddress::AnyIPv4, 0)) << sender.errorString().toStdString();
    for (const Endpoint& a : lab_.adapters) {
        // The adapter's name travels in the request and comes back in the reply, which shows by
        // which adapter the device was asked.
        QNetworkDatagram request("probe " + a.interfaceName.toUtf8(), QHostAddress::Broadcast, kRequestPort);
        request.setInterfaceIndex(static_cast<uint>(QNetworkInterface::interfaceIndexFromName(a.interfaceName)));
        ASSERT_GE(sender.writeDatagram(request), 0) << sender.errorString().toStdString();
    }

    std::map<QString, const Device*> byNetns;
    for (const Device& d : lab_.devices) byNetns[d.netns] = &d;
    QSet<QString> answered;
    // One deadline covers all the replies together, not 30 seconds for each.
    QDeadlineTimer deadline(30000);
    while (answered.size() < static_cast<qsizetype>(lab_.devices.size())) {
        // Datagrams already queued are read before waiting again, as waitForReadyRead() waits for
        // new ones.
        if (!listener.hasPendingDatagrams()) {
            ASSERT_TRUE(listener.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
                << "answers from " << answered.size() << " of " << lab_.devices.size() << " devices";
            continue;
        }
        const QNetworkDatagram reply = listener.receiveDatagram();
        const QList<QByteArray> words = reply.data().split(' ');  // tag, asked from, "probe", adapter
        // The words are used by index below, so a reply of another form ends the test here.
        ASSERT_EQ(words.size(), 4) << reply.data().toStdString();
        const auto found = byNetns.find(QString::fromUtf8(words[0]));
        ASSERT_NE(found, byNetns.end()) << reply.data().toStdString();
        const Device& device = *found->second;
        const Endpoint& adapter = lab_.AdapterFor(device);
        SCOPED_TRACE(device.netns.toStdString());
        // A device on segment 2 has to name the second adapter; a request that crossed over from
        // segment 1 would carry the first one's name.
        EXPECT_EQ(QString::fromUtf8(words[3]), adapter.interfaceName) << "asked through another segment";
        EXPECT_EQ(QString::fromUtf8(words[1]), adapter.address);
        EXPECT_EQ(reply.senderAddress().toString(), device.address);
        EXPECT_EQ(reply.destinationAddress(), QHostAddress(QHostAddress::Broadcast));
        // The text says only how the request travelled; the index shows by which adapter the reply
        // came in.
        EXPECT_EQ(reply.interfaceIndex(), static_cast<uint>(QNetworkInterface::interfaceIndexFromName(adapter.interfaceName)));
        // The set would swallow a second reply unnoticed, so it is checked before the insert.
        EXPECT_FALSE(answered.contains(device.netns)) << "answered twice";
        answered.insert(device.netns);
    }
}

}  // namespace
}  // namespace vantor::lab
