// SPDX-License-Identifier: Apache-2.0
#include "net/adapters.h"

#include <gtest/gtest.h>

#include "support/fake_adapters.h"

namespace vantor {
namespace {

using testing::Broadcasting;
using testing::Ethernet;
using testing::FakeAdapters;

// Checks, against adapter lists built by hand, which MAC address is taken as the local one, which
// devices count as local, which adapters may carry a broadcast, and how chosen names become
// interface indexes. Many tests are tables whose rows hold the input and the expected answer, with
// a loop that names the failing row. The broadcast tests follow one path: WhyUnused judges an
// adapter, ChooseAdapters refuses a named adapter with such a reason, and ResolveChoice matches
// the kept names against a later list, reporting the same kind of reason for those it cannot use.
TEST(FindLocalMac, FirstEthernetAdapterWithSixByteAddress)
{
    AdapterInfo dialUp = Ethernet({1, 1, 1, 1, 1, 1});
    // Its address has the right length, so the Ethernet flag alone has to rule it out.
    dialUp.isEthernet = false;
    AdapterInfo longAddress = Ethernet({9, 9, 9, 9, 9, 9, 9, 9});  // Ethernet, but 8 bytes: passed over
    // The last two both qualify; expecting 0xA and not 0xB pins that the order of the list
    // decides.
    const FakeAdapters adapters({dialUp, longAddress, Ethernet({0xA, 0, 0, 0, 0, 1}), Ethernet({0xB, 0, 0, 0, 0, 2})});
    const auto mac = FindLocalMac(GetAdapterList(adapters));
    ASSERT_TRUE(std::holds_alternative<MacAddress>(mac));
    EXPECT_EQ(std::get<MacAddress>(mac), (MacAddress{0xA, 0, 0, 0, 0, 1}));
}

TEST(FindLocalMac, Failures)
{
    // A usable six-byte address, so the lookup can fail only because no adapter is Ethernet.
    AdapterInfo wireless = Ethernet({1, 2, 3, 4, 5, 6});
    wireless.isEthernet = false;
    // A list that was read but is empty fails like one that could not be read. NoEthernetAdapter
    // is kept for a list that has adapters, none of them suitable.
    struct Case {
        const char* name;
        FakeAdapters adapters;
        NetworkFailure failure;
    } cases[] = {
        {"no Ethernet adapter", FakeAdapters({wireless}), NetworkFailure::NoEthernetAdapter},
        {"list unavailable", FakeAdapters::Failing(), NetworkFailure::AdapterListUnavailable},
        {"no adapter at all", FakeAdapters(AdapterList{}), NetworkFailure::AdapterListUnavailable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = FindLocalMac(GetAdapterList(c.adapters));
        ASSERT_TRUE(std::holds_alternative<NetworkFailure>(r));
        EXPECT_EQ(std::get<NetworkFailure>(r), c.failure);
    }
}

TEST(IsInLocalSubnet, AnyAdapterInRange)
{
    const auto adapters = GetAdapterList(FakeAdapters({Ethernet({1, 0, 0, 0, 0, 1}, "0.0.0.0", "0.0.0.0"),  // no address: never local
                                 Ethernet({1, 0, 0, 0, 0, 2}, "10.0.0.5", "255.0.0.0"),
                                 Ethernet({1, 0, 0, 0, 0, 3}, "192.168.1.5", "255.255.255.0")}));
    struct Case {
        const char* device;
        bool local;
    } cases[] = {
        {"192.168.1.77", true}, {"192.168.1.0", true},  {"192.168.1.9", true},   {"192.168.2.77", false},
        {"192.168.1.255", false}, {"172.16.0.1", false}, {"10.200.1.1", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsInLocalSubnet(adapters, *ParseDottedQuad(c.device)), c.local) << c.device;
    }
}

TEST(IsInLocalSubnet, UnreadableListCountsAsAnotherSubnet)
{
    EXPECT_FALSE(IsInLocalSubnet(GetAdapterList(FakeAdapters::Failing()), 0xC0A80107));
}

// Names as a person types them: the system's own first, the description
// after; each adapter once, in the order given; only adapters that can carry
// a broadcast.
TEST(ChooseAdapters, NamesBecomeTheSystemsNames)
{
    // The index also makes the MAC and the address, so index 4 has 10.0.0.4. Each adapter thus has
    // an address to send from, and a refusal in the table comes from `up` or `broadcast`.
    const auto adapter = [](const char* name, const char* description, int index, bool up, bool broadcast) {
        const QByteArray address = "10.0.0." + QByteArray::number(index);
        AdapterInfo a = Ethernet({2, 0, 0, 0, 0, static_cast<std::uint8_t>(index)}, address.constData(), "255.0.0.0");
        a.name = QLatin1String(name);
        a.description = QLatin1String(description);
        a.interfaceIndex = index;
        a.isUp = up;
        a.canBroadcast = broadcast;
        return a;
    };
    const AdapterList list{adapter("eth0", "eth0", 2, true, true), adapter("wlan0", "Office Wi-Fi", 3, true, true),
                           adapter("eth1", "eth1", 4, false, true), adapter("tun0", "tun0", 5, true, false),
                           // Another adapter's description as its name: the name wins.
                           adapter("Office Wi-Fi", "Other", 6, true, true)};
    using Kind = AdapterChoiceError::Kind;
    // In the row with three names, "wlan0" is a name; "Office Wi-Fi" is the name of the last
    // adapter before it is the description of wlan0; "Other" describes that last adapter again and
    // adds nothing. Two adapters remain. One bad name fails the whole choice, as "eth9" does
    // beside a good "eth0", and the error carries that name.
    struct Case {
        const char* name;
        QStringList names;
        std::variant<AdapterChoice, AdapterChoiceError> expected;
    } cases[] = {
        {"none named", {}, AdapterChoice{}},
        {"one by name", {"eth0"}, AdapterChoice{{"eth0"}}},
        {"by description, in the order given", {"Other", "eth0"}, AdapterChoice{{"Office Wi-Fi", "eth0"}}},
        {"a name before a description", {"Office Wi-Fi"}, AdapterChoice{{"Office Wi-Fi"}}},
        {"named twice, chosen once", {"eth0", "eth0"}, AdapterChoice{{"eth0"}}},
        {"by name and by description, chosen once", {"wlan0", "Office Wi-Fi", "Other"},
         AdapterChoice{{"wlan0", "Office Wi-Fi"}}},
        {"unknown", {"eth0", "eth9"}, AdapterChoiceError{Kind::Unknown, "eth9"}},
        {"names are exact", {"ETH0"}, AdapterChoiceError{Kind::Unknown, "ETH0"}},
        {"down", {"eth1"}, AdapterChoiceError{Kind::Unused, "eth1", UnusedReason::Down}},
        {"no broadcast", {"tun0"}, AdapterChoiceError{Kind::Unused, "tun0", UnusedReason::CannotBroadcast}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = ChooseAdapters(list, c.names);
        // The branches below take the expected value by the type of the result; std::get would
        // throw if the two held different types.
        ASSERT_EQ(got.index(), c.expected.index());
        if (const auto* choice = std::get_if<AdapterChoice>(&got)) {
            EXPECT_EQ(*choice, std::get<AdapterChoice>(c.expected));
        } else {
            EXPECT_EQ(std::get<AdapterChoiceError>(got).kind, std::get<AdapterChoiceError>(c.expected).kind);
            EXPECT_EQ(std::get<AdapterChoiceError>(got).name, std::get<AdapterChoiceError>(c.expected).name);
            EXPECT_EQ(std::get<AdapterChoiceError>(got).reason, std::get<AdapterChoiceError>(c.expected).reason);
        }
    }
    // What is offered matches what is accepted: eth1 is down and tun0 cannot broadcast, so both
    // are left out, and the rest keep the order of the list.
    EXPECT_EQ(ChoosableAdapterNames(list), (QStringList{"eth0", "wlan0", "Office Wi-Fi"}));
}

// Which adapters carry a scan, from snapshots of a PC's adapters as the
// system gives them, under both ways a system picks a broadcast's source.
// The same table runs in the Windows build, so both platforms judge alike.
TEST(WhyUnused, AdapterSnapshots)
{
    using enum AddressState;
    using R = UnusedReason;
    // The state defaults to usable, so the rows spell out a state only where the address is not.
    struct Address {
        const char* address;
        AddressState state = Usable;
    };
    struct Adapter {
        const char* name;
        std::vector<Address> addresses;
        bool up = true;
        bool broadcast = true;
        bool link = true;
    };
    // Per adapter: the reason on a system that sends from the adapter's own
    // address, then on one that sends from any address of the PC, then the
    // address a scan leaves from ("" for none).
    struct Expected {
        std::optional<R> own;
        std::optional<R> any;
        const char* from;
    };
    // Empty on purpose: WhyUnused returns no reason for an adapter that is used.
    const std::optional<R> Used;
    // Take eth1, up without an address. Beside eth0 with one, it is unused when the source must be
    // its own address, but used when any address of the PC will do. Once eth0 is down its address
    // no longer helps, and eth1 has NoAddress both ways. Being down is reported ahead of having no
    // address. The sending address is judged apart from all this: a downed eth0 still names
    // 198.51.100.10.
    struct Snapshot {
        const char* name;
        std::vector<Adapter> adapters;
        std::vector<Expected> expected;
    } snapshots[] = {
        {"one adapter with an address", {{"eth0", {{"198.51.100.10"}}}}, {{Used, Used, "198.51.100.10"}}},
        {"up without an address beside one with",
         {{"eth0", {{"198.51.100.10"}}}, {"eth1", {}}},
         {{Used, Used, "198.51.100.10"}, {R::NoAddress, Used, ""}}},
        {"the only adapter, up without an address", {{"eth1", {}}}, {{R::NoAddress, R::NoAddress, ""}}},
        {"the one with an address is down",
         {{"eth0", {{"198.51.100.10"}}, false}, {"eth1", {}}},
         {{R::Down, R::Down, "198.51.100.10"}, {R::NoAddress, R::NoAddress, ""}}},
        {"down and without an address", {{"eth0", {}, false}}, {{R::Down, R::Down, ""}}},
        {"a tunnel", {{"tun0", {{"10.8.0.2"}}, true, false}}, {{R::CannotBroadcast, R::CannotBroadcast, "10.8.0.2"}}},
        {"without link, still scanned", {{"eth0", {{"198.51.100.10"}}, true, true, false}},
         {{Used, Used, "198.51.100.10"}}},
        {"its only address in conflict", {{"eth0", {{"198.51.100.10", Duplicate}}}},
         {{R::AddressInConflict, R::AddressInConflict, ""}}},
        {"in conflict beside one with an address",
         {{"Ethernet", {{"198.51.100.10", Duplicate}}}, {"Wi-Fi", {{"192.0.2.7"}}}},
         {{R::AddressInConflict, Used, ""}, {Used, Used, "192.0.2.7"}}},
        {"DHCP pending: the address is still being checked", {{"eth0", {{"198.51.100.10", Tentative}}}},
         {{R::NoAddress, R::NoAddress, ""}}},
        {"an address whose lifetime ran out", {{"eth0", {{"198.51.100.10", Invalid}}}},
         {{R::NoAddress, R::NoAddress, ""}}},
        {"two addresses: one request, from the first",
         {{"eth0", {{"198.51.100.10"}, {"203.0.113.5"}}}},
         {{Used, Used, "198.51.100.10"}}},
        {"the first address in conflict: from the second",
         {{"eth0", {{"198.51.100.10", Duplicate}, {"203.0.113.5"}}}},
         {{Used, Used, "203.0.113.5"}}},
        {"a tentative first address and a usable one",
         {{"eth0", {{"198.51.100.10", Tentative}, {"203.0.113.5"}}}},
         {{Used, Used, "203.0.113.5"}}},
    };
    for (const Snapshot& snapshot : snapshots) {
        SCOPED_TRACE(snapshot.name);
        AdapterList list;
        // Each adapter of a snapshot gets an index of its own, counted up from 2.
        int index = 2;
        for (const Adapter& a : snapshot.adapters) {
            AdapterInfo info;
            info.name = info.description = QLatin1String(a.name);
            info.interfaceIndex = index++;
            info.isEthernet = true;
            info.isUp = a.up;
            info.canBroadcast = a.broadcast;
            info.hasLink = a.link;
            for (const Address& address : a.addresses) {
                info.addresses.push_back({*ParseDottedQuad(address.address), 0xFFFFFF00, false, address.state});
            }
            list.push_back(info);
        }
        // The loop reads both lists by the same position, so a row with too few expectations must
        // stop here.
        ASSERT_EQ(list.size(), snapshot.expected.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            SCOPED_TRACE(list[i].name.toStdString());
            const Expected& e = snapshot.expected[i];
            // Both sources are passed explicitly, so the answers do not depend on the platform the
            // test runs on.
            EXPECT_EQ(WhyUnused(list, list[i], BroadcastSource::OwnAddress), e.own);
            EXPECT_EQ(WhyUnused(list, list[i], BroadcastSource::AnyAddress), e.any);
            // Having no address to send from is 0, and value_or turns the table's "" into the
            // same.
            EXPECT_EQ(SendingAddress(list[i]), ParseDottedQuad(e.from).value_or(0));
            // No source is named here, so the platform's default applies; what is checked is that
            // the two functions agree, whichever it is.
            EXPECT_EQ(CarriesBroadcasts(list, list[i]), !WhyUnused(list, list[i]).has_value());
        }
    }
}

// The choice refuses an adapter that is not used, with the reason this
// system has for it.
TEST(ChooseAdapters, AnAdapterNotUsedIsRefusedWithItsReason)
{
    // It is the only adapter in the list, so no other address can stand in, and the reason is the
    // same under either way of picking a source.
    AdapterInfo conflict = testing::Broadcasting(Ethernet({2, 0, 0, 0, 0, 1}), "Ethernet 2", 7);
    conflict.addresses = {{*ParseDottedQuad("198.51.100.10"), 0xFFFFFF00, false, AddressState::Duplicate}};
    const auto got = ChooseAdapters({conflict}, {"Ethernet 2"});
    ASSERT_TRUE(std::holds_alternative<AdapterChoiceError>(got));
    EXPECT_EQ(std::get<AdapterChoiceError>(got).kind, AdapterChoiceError::Kind::Unused);
    EXPECT_EQ(std::get<AdapterChoiceError>(got).reason, UnusedReason::AddressInConflict);
    // An adapter that would be refused is not offered by name either.
    EXPECT_TRUE(ChoosableAdapterNames({conflict}).isEmpty());
}

// A choice against snapshots of the adapters as they come and go: the names
// stay, the indexes follow what is there now.
TEST(ResolveChoice, NamesAgainstTheAdaptersThereNow)
{
    // The index also gives the MAC and the address, so adapters with different indexes differ in
    // both. A `master` of 0 means the adapter belongs to no bridge.
    const auto adapter = [](const char* name, int index, bool up = true, int master = 0) {
        AdapterInfo a = Broadcasting(Ethernet({2, 0, 0, 0, 0, static_cast<std::uint8_t>(index)}), name, index);
        // An address to send from, so only `up` decides whether it is used.
        a.addresses = {{static_cast<AddressValue>(0x0A000000u + static_cast<unsigned>(index)), 0xFFFFFF00, false}};
        a.isUp = up;
        a.masterIndex = master;
        return a;
    };
    AdapterInfo usb = adapter("usb0", 9);
    // Differs from the name, so a choice of "Dock" can match only by description.
    usb.description = QStringLiteral("Dock");
    // Up, and not one address anywhere to send from: not used on any system.
    AdapterInfo bare = adapter("eth0", 2);
    bare.addresses.clear();
    AdapterInfo conflict = adapter("eth0", 2);
    // The address stays in the list and only its state changes, which is what separates
    // AddressInConflict from the NoAddress of `bare`.
    conflict.addresses.front().state = AddressState::Duplicate;
    const std::vector<int> none;
    // Without a choice the index lists stay empty and `every` alone says that all adapters are
    // meant. With one, "eth0" chosen earlier resolves to whatever index it has now, such as 4
    // after it was plugged in again, and "usb0" with "Dock" gives 9 once.
    struct Case {
        const char* what;
        // No value stands for a list that could not be read; the chosen names are then missing,
        // with no reason given.
        std::optional<AdapterList> adapters;
        QStringList chosen;
        bool every;
        std::vector<int> sendThrough;
        // Can be wider than sendThrough: with eth0 (index 2) a port of br0 (index 7), requests go
        // out through 2, and answers are admitted from 2 and 7.
        std::vector<int> admitted;
        QStringList missing;
        // Holds only chosen adapters that are there but not used, and these are in `missing` as
        // well. One that is gone is in `missing` alone.
        QHash<QString, UnusedReason> unusable = {};
    } cases[] = {
        {"no choice: every adapter", AdapterList{adapter("eth0", 2)}, {}, true, none, none, {}},
        {"chosen and there", AdapterList{adapter("eth0", 2), adapter("eth1", 3)}, {"eth1"}, false, {3}, {3}, {}},
        {"plugged in again: the same name, a new index", AdapterList{adapter("eth0", 4)}, {"eth0"}, false, {4}, {4}, {}},
        {"gone", AdapterList{adapter("eth1", 3)}, {"eth0"}, false, none, none, {"eth0"}},
        {"down counts as away, with why", AdapterList{adapter("eth0", 2, false)}, {"eth0"}, false, none, none, {"eth0"},
         {{"eth0", UnusedReason::Down}}},
        {"no address to send from counts as away", AdapterList{bare}, {"eth0"}, false, none, none, {"eth0"},
         {{"eth0", UnusedReason::NoAddress}}},
        {"its only address in conflict counts as away", AdapterList{conflict}, {"eth0"}, false, none, none, {"eth0"},
         {{"eth0", UnusedReason::AddressInConflict}}},
        {"one of two away", AdapterList{adapter("eth1", 3)}, {"eth0", "eth1"}, false, {3}, {3}, {"eth0"}},
        {"by description", AdapterList{usb}, {"Dock"}, false, {9}, {9}, {}},
        {"the same adapter twice", AdapterList{usb}, {"usb0", "Dock"}, false, {9}, {9}, {}},
        {"a bridge's port admits the bridge's answers", AdapterList{adapter("eth0", 2, true, 7), adapter("br0", 7)},
         {"eth0"}, false, {2}, {2, 7}, {}},
        {"no list at all", std::nullopt, {"eth0"}, false, none, none, {"eth0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ResolvedChoice got = ResolveChoice(c.adapters, AdapterChoice{c.chosen});
        EXPECT_EQ(got.everyAdapter, c.every);
        EXPECT_EQ(got.sendThrough, c.sendThrough);
        EXPECT_EQ(got.admitted, c.admitted);
        EXPECT_EQ(got.missing, c.missing);
        EXPECT_EQ(got.unusable, c.unusable);
        // Empty sendThrough is not enough: with no choice made it is empty too, yet every adapter
        // is in use.
        EXPECT_EQ(got.nothingThere(), !c.every && c.sendThrough.empty());
    }
}

TEST(ResolveChoice, AdmitsOnlyChosenArrivals)
{
    // Built by default it stands for no choice made, which admits everything.
    const ResolvedChoice every;
    EXPECT_TRUE(every.Admits(0)) << "without a choice, also an unmarked arrival";
    EXPECT_TRUE(every.Admits(7));
    EXPECT_TRUE(ResolvedIndexes({3, 7}).Admits(7));
    EXPECT_FALSE(ResolvedIndexes({3, 7}).Admits(4));
    EXPECT_FALSE(ResolvedIndexes({3}).Admits(0)) << "an arrival the system did not mark is not a chosen one";
    // An empty set of indexes is still a choice, unlike the default-built value above, and must
    // not widen to every adapter.
    EXPECT_FALSE(ResolvedIndexes({}).SendsThrough(3)) << "chosen, and none there: nothing goes out";
}

// A device is local when an address of the adapter its answer came through,
// any of them, holds it in its subnet; with that adapter unknown or gone,
// any address of any adapter does.
TEST(IsInLocalSubnet, EveryAddressOfTheArrivalAdapter)
{
    AdapterInfo eth0 = Broadcasting(Ethernet({2, 0, 0, 0, 0, 1}, "198.51.100.10", "255.255.255.0"), "eth0", 2);
    eth0.addresses.push_back({*ParseDottedQuad("203.0.113.5"), 0xFFFFFF00, false});  // an alias
    const AdapterInfo eth1 = Broadcasting(Ethernet({2, 0, 0, 0, 0, 2}, "10.20.30.1", "255.255.255.0"), "eth1", 3);
    const std::optional<AdapterList> adapters = AdapterList{eth0, eth1};
    struct Case {
        const char* device;
        int arrival;
        bool local;
    } cases[] = {
        {"198.51.100.77", 2, true},  {"203.0.113.10", 2, true},   // the alias counts
        {"10.20.30.9", 2, false},                                   // only another adapter's subnet
        {"10.20.30.9", 3, true},     {"203.0.113.10", 3, false},
        {"203.0.113.10", 0, true},   {"10.20.30.9", 0, true},     // arrival unknown: any adapter
        {"203.0.113.10", 99, true},                                // arrival adapter gone: any adapter
        {"192.0.2.1", 0, false},     {"203.0.113.255", 2, false},  // the alias subnet's broadcast
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsInLocalSubnet(adapters, *ParseDottedQuad(c.device), c.arrival), c.local)
            << c.device << " through " << c.arrival;
    }
}

}  // namespace
}  // namespace vantor
