// SPDX-License-Identifier: Apache-2.0
#include "sim/fleet.h"

#include <gtest/gtest.h>

#include <set>

#include "sim_test_support.h"

namespace vantor::sim {
namespace {

using namespace testing;

// Sends request datagrams to a small Fleet and checks what Answer gives back: replies with the
// index of the device that sent them, an address change, or a reason for ignoring the request.
// Replies are decoded with AsPcReads, so the tests judge them as the PC would, and one test also
// pins the exact bytes of a scan reply. A Fleet keeps addresses between calls, so in the
// set-address and DHCP tests the order of requests is part of what is tested. ScanOf returns an
// empty ScanDevice after a failed decode, so the comparisons that follow still run.
ScanDevice ScanOf(const Bytes& reply)
{
    const auto decoded = AsPcReads(reply);
    EXPECT_TRUE(std::holds_alternative<ScanDevice>(decoded));
    return std::holds_alternative<ScanDevice>(decoded) ? std::get<ScanDevice>(decoded) : ScanDevice{};
}

// Absent when the device is not listed.
std::optional<AddressValue> AddressInScan(Fleet& fleet, std::uint8_t device)
{
    // Runs a whole scan and decodes the replies, so the address returned is the one a PC would see
    // and not merely the one stored in devices().
    for (const auto& r : fleet.Answer(Request(BuildScanRequest(Pc))).replies) {
        const ScanDevice d = ScanOf(r.datagram);
        if (d.mac == Mac(device)) return d.address;
    }
    return std::nullopt;
}

TEST(Fleet, ScanIsAnsweredOncePerDeviceThatIsNotSilent)
{
    std::vector<SimDevice> devices{Device(1), Device(2), Device(3), Device(4)};
    // This flag takes the device out of the scan altogether, unlike the ping behaviour set on the
    // next device.
    devices[2].silent = true;
    devices[3].ping.kind = PingBehaviour::Kind::Silent;  // silent to pings only: still scanned
    Fleet fleet = MakeFleet(devices);

    const FleetAnswer answer = fleet.Answer(Request(BuildScanRequest(Pc)));
    std::set<MacAddress> listed;
    for (const auto& r : answer.replies) {
        const ScanDevice d = ScanOf(r.datagram);
        // The index in a reply counts from 0 in the order the devices were handed to the fleet, so
        // Device(4) answers as index 3.
        const SimDevice& sent = devices[r.device];
        EXPECT_EQ(d.mac, sent.mac);
        EXPECT_EQ(d.address, sent.address);
        EXPECT_EQ(d.name, sent.name);
        EXPECT_EQ(d.firmwareVersion, sent.firmware);
        EXPECT_EQ(d.serialNumber, sent.serial);
        EXPECT_EQ(d.password, sent.password);
        listed.insert(d.mac);
    }
    EXPECT_EQ(listed, (std::set<MacAddress>{Mac(1), Mac(2), Mac(4)}));
    // The set above would hide a device that answered twice; comparing the counts shows it, as
    // four replies against three MACs.
    EXPECT_EQ(answer.replies.size(), listed.size());
}

TEST(Fleet, ScanReplyIsAddressedToTheRequesterOnly)
{
    Fleet fleet = MakeFleet({Device(1)});
    const Bytes reply = fleet.Answer(Request(BuildScanRequest(Pc))).replies.at(0).datagram;
    // The reply head carries the requester's MAC after the device's own. The same bytes are
    // therefore accepted when read as Pc and dropped as NotForUs when read as another PC.
    EXPECT_TRUE(std::holds_alternative<ScanDevice>(AsPcReads(reply, Pc)));
    const MacAddress otherPc{0x02, 0x99, 0x99, 0x99, 0x99, 0x99};
    EXPECT_EQ(std::get<DropReason>(AsPcReads(reply, otherPc)), DropReason::NotForUs);
}

TEST(Fleet, ScanReplyBytes)
{
    SimDevice d = Device(7, "192.168.1.10");
    // On the wire the texts follow the address in the order firmware, serial, name, password. Each
    // has a one-byte length: "2.4.1" becomes 04 05 and five characters.
    d.firmware = "2.4.1";
    d.serial = "S1";
    d.name = "Dock";
    d.password = "pw";
    Fleet fleet = MakeFleet({d});
    // head 02 00 01, device mac, PC mac; address element 01 04 and the address
    // in network order; then each text behind its type 04 and its length.
    const Bytes expected{0x02, 0x00, 0x01, 0x02, 0x00, 0x5E, 0x10, 0x00, 0x07, 0x02, 0x11, 0x22, 0x33, 0x44,
                         0x55, 0x01, 0x04, 0xC0, 0xA8, 0x01, 0x0A, 0x04, 0x05, '2',  '.',  '4',  '.',  '1',
                         0x04, 0x02, 'S',  '1',  0x04, 0x04, 'D',  'o',  'c',  'k',  0x04, 0x02, 'p',  'w'};
    EXPECT_EQ(fleet.Answer(Request(BuildScanRequest(Pc))).replies.at(0).datagram, expected);
}

TEST(Fleet, PingIsAnsweredByTheAddressedDeviceAsItsBehaviourSays)
{
    struct Case {
        const char* name;
        PingBehaviour ping;
        bool answered;
        std::optional<std::int32_t> packets;  // absent: the device's message instead
        std::string message;
    } cases[] = {
        {"all received gives the count asked for", {PingBehaviour::Kind::AllReceived, 0, {}}, true, 4, ""},
        {"fixed count", {PingBehaviour::Kind::FixedCount, 2, {}}, true, 2, ""},
        {"fixed count beyond int reads as the PC reads it", {PingBehaviour::Kind::FixedCount, 0xFFFFFFFF, {}}, true,
         -1, ""},
        {"message", {PingBehaviour::Kind::Message, 0, "Host unreachable"}, true, std::nullopt, "Host unreachable"},
        {"silent", {PingBehaviour::Kind::Silent, 0, {}}, false, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimDevice target = Device(2);
        target.ping = c.ping;
        // The target stands between two other devices, so the test also shows that its neighbours
        // keep quiet and that the reply names index 1.
        Fleet fleet = MakeFleet({Device(1), target, Device(3)});
        // The request asks for 4 pings of size 32. AllReceived repeats that 4, while FixedCount 2
        // answers 2 whatever was asked. A count of 0xFFFFFFFF has all 32 bits set, which the PC
        // reads as the signed value -1.
        const FleetAnswer answer = fleet.Answer(Request(BuildPingRequest(Pc, Mac(2), Ip("10.1.1.1"), 4, 32)));
        if (!c.answered) {
            EXPECT_TRUE(answer.replies.empty());
            // A silent device leaves no datagram to decode, so the checks below do not apply.
            continue;
        }
        ASSERT_EQ(answer.replies.size(), 1u);
        EXPECT_EQ(answer.replies[0].device, 1u);
        const auto decoded = AsPcReads(answer.replies[0].datagram);
        ASSERT_TRUE(std::holds_alternative<PingReplyResult>(decoded));
        EXPECT_EQ(std::get<PingReplyResult>(decoded).device, Mac(2));
        // An absent count matches only an absent count, so a message reply that also decoded to a
        // number would fail here.
        EXPECT_EQ(std::get<PingReplyResult>(decoded).packetsReceived, c.packets);
        EXPECT_EQ(std::get<PingReplyResult>(decoded).message, c.message);
    }
}

TEST(Fleet, LinkTestIsAnsweredByTheAddressedDeviceOnly)
{
    SimDevice ready = Device(1);
    ready.link.firstText = "inet addr:203.0.113.1";
    // Twelve different values, 1 to 12, so a counter that is swapped, skipped or repeated shows up
    // in the comparison.
    for (std::uint32_t i = 0; i < 12; ++i) ready.link.counters[i] = i + 1;
    ready.link.secondText = "RX bytes:100";
    SimDevice failing = Device(2);
    // Not ready is still an answer: the device replies and says so, unlike a silent device, which
    // sends nothing.
    failing.link.ready = false;
    Fleet fleet = MakeFleet({ready, failing, Device(3)});

    const FleetAnswer a = fleet.Answer(Request(BuildLinkTestRequest(Pc, Mac(1))));
    ASSERT_EQ(a.replies.size(), 1u);
    const auto decoded = AsPcReads(a.replies[0].datagram);
    ASSERT_TRUE(std::holds_alternative<LinkReplyResult>(decoded));
    const LinkReplyResult& link = std::get<LinkReplyResult>(decoded);
    EXPECT_EQ(link.device, Mac(1));
    EXPECT_TRUE(link.ready);
    EXPECT_EQ(link.firstText, "inet addr:203.0.113.1");
    EXPECT_EQ(link.counters, (std::array<std::uint32_t, LinkCounterCount>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(link.secondText, "RX bytes:100");

    const FleetAnswer b = fleet.Answer(Request(BuildLinkTestRequest(Pc, Mac(2))));
    ASSERT_EQ(b.replies.size(), 1u);
    const auto failed = AsPcReads(b.replies[0].datagram);
    ASSERT_TRUE(std::holds_alternative<LinkReplyResult>(failed));
    EXPECT_EQ(std::get<LinkReplyResult>(failed).device, Mac(2));
    EXPECT_FALSE(std::get<LinkReplyResult>(failed).ready);
}

TEST(Fleet, LinkInterfaceLineFollowsTheCurrentAddress)
{
    Fleet fleet = MakeFleet({Device(1, "203.0.113.1")});
    fleet.Answer(Request(BuildSetAddressRequest(Pc, Mac(1), AddressMode::Fixed, Ip("10.0.5.9"), Ip("255.255.0.0"))));
    const auto decoded = AsPcReads(fleet.Answer(Request(BuildLinkTestRequest(Pc, Mac(1)))).replies.at(0).datagram);
    ASSERT_TRUE(std::holds_alternative<LinkReplyResult>(decoded));
    EXPECT_EQ(std::get<LinkReplyResult>(decoded).firstText, "inet addr:10.0.5.9  Bcast:10.0.255.255  Mask:255.255.0.0");
}

TEST(Fleet, RequestsForNoDeviceOrASilentOneAreIgnored)
{
    SimDevice silent = Device(2);
    silent.silent = true;
    Fleet fleet = MakeFleet({Device(1), silent});
    const MacAddress nobody{0x02, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    // Three ways to reach no device: a MAC nobody has, the MAC of a silent device, and a ping to
    // the broadcast MAC, which does not count as addressing each device. All requests go to the
    // same fleet, so a change made by one of them would still be there at the end.
    for (const Bytes& request :
         {BuildPingRequest(Pc, nobody, 1, 1, 1), BuildLinkTestRequest(Pc, nobody),
          BuildPingRequest(Pc, Mac(2), 1, 1, 1), BuildLinkTestRequest(Pc, Mac(2)),
          BuildSetAddressRequest(Pc, Mac(2), AddressMode::Fixed, Ip("10.0.0.1"), Ip("255.0.0.0")),
          BuildPingRequest(Pc, BroadcastMac, 1, 1, 1)}) {
        const FleetAnswer answer = fleet.Answer(Request(request));
        EXPECT_TRUE(answer.replies.empty());
        EXPECT_FALSE(answer.change);
        // Ignoring a request must leave a reason, which is the only trace of it in the answer.
        EXPECT_FALSE(answer.ignored.isEmpty());
    }
    EXPECT_EQ(fleet.devices()[1].address, Ip("203.0.113.2"));  // the silent device kept its address
}

TEST(Fleet, FixedAddressShowsInTheNextScan)
{
    Fleet fleet = MakeFleet({Device(1), Device(2)});
    const FleetAnswer answer = fleet.Answer(
        Request(BuildSetAddressRequest(Pc, Mac(2), AddressMode::Fixed, Ip("192.168.1.20"), Ip("255.255.255.0"))));
    EXPECT_TRUE(answer.replies.empty());  // a device does not answer a set-address request
    // Fatal on purpose: the next line dereferences the optional.
    ASSERT_TRUE(answer.change);
    EXPECT_EQ(answer.change->device, 1u);
    EXPECT_EQ(AddressInScan(fleet, 2), Ip("192.168.1.20"));
    // Only the addressed device moves; its neighbour is still listed at its old address.
    EXPECT_EQ(AddressInScan(fleet, 1), Ip("203.0.113.1"));
    EXPECT_EQ(fleet.devices()[1].mask, Ip("255.255.255.0"));
}

TEST(Fleet, DhcpHandsOutTheNextFreePoolAddress)
{
    // The pool is 203.0.113.100-102, and device 9 already holds .101.
    SimDevice holder = Device(9, "203.0.113.101");
    Fleet fleet = MakeFleet({Device(1), Device(2), Device(3), holder});
    // Captures the fleet by reference, so each call builds on the leases given before it, and
    // reordering the calls changes the expected addresses. Address and mask are passed as 0
    // because the fleet picks them in DHCP mode.
    const auto dhcp = [&](std::uint8_t device) {
        return fleet.Answer(Request(BuildSetAddressRequest(Pc, Mac(device), AddressMode::Dhcp, 0, 0)));
    };

    EXPECT_EQ(dhcp(1).change->address, Ip("203.0.113.100"));
    EXPECT_EQ(dhcp(2).change->address, Ip("203.0.113.102"));  // .101 is held by device 9
    EXPECT_EQ(AddressInScan(fleet, 1), Ip("203.0.113.100"));
    EXPECT_EQ(AddressInScan(fleet, 2), Ip("203.0.113.102"));
    EXPECT_EQ(fleet.devices()[0].mask, Ip("255.255.255.0"));

    // Asking again keeps the lease.
    EXPECT_EQ(dhcp(1).change->address, Ip("203.0.113.100"));

    // All three pool addresses are now taken: .100 by device 1, .101 by device 9 and .102 by
    // device 2. Device 3 gets a reason instead of a change and keeps .3.
    const FleetAnswer exhausted = dhcp(3);
    EXPECT_FALSE(exhausted.change);
    EXPECT_FALSE(exhausted.ignored.isEmpty());
    EXPECT_EQ(AddressInScan(fleet, 3), Ip("203.0.113.3"));

    // Once device 9 moves away its address is free for the next request.
    fleet.Answer(Request(BuildSetAddressRequest(Pc, Mac(9), AddressMode::Fixed, Ip("10.9.9.9"), Ip("255.0.0.0"))));
    // Device 9 had .101 without asking for a lease. Holding the address was enough to block it,
    // and moving away is enough to free it.
    EXPECT_EQ(dhcp(3).change->address, Ip("203.0.113.101"));
}

TEST(Fleet, SetAddressWithoutItsElementsChangesNothing)
{
    Fleet fleet = MakeFleet({Device(1)});
    // A fixed-mode request that lost its address and mask elements: the end
    // element follows the mode directly.
    Bytes bare = BuildSetAddressRequest(Pc, Mac(1), AddressMode::Dhcp, 0, 0);
    // Offset 17 is the value of the mode element: the head takes 15 bytes (3, then two MACs of 6),
    // followed by the element's type at 15 and length at 16.
    bare[17] = static_cast<std::uint8_t>(AddressMode::Fixed);
    const FleetAnswer answer = fleet.Answer(Request(bare));
    EXPECT_FALSE(answer.change);
    EXPECT_FALSE(answer.ignored.isEmpty());
    EXPECT_EQ(AddressInScan(fleet, 1), Ip("203.0.113.1"));
}

}  // namespace
}  // namespace vantor::sim
