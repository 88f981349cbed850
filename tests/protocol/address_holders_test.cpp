// SPDX-License-Identifier: Apache-2.0
// Duplicate MACs within a scan, who holds an address, and the free address
// "Suggest settings" proposes.
#include <gtest/gtest.h>

#include "protocol/address_holders.h"
#include "protocol/address_rules.h"
#include "protocol/mac_clash.h"

namespace vantor {
namespace {

// Runs three address helpers against fixed cases: the record of devices that answer behind one
// MAC, the book of who holds which address, and the search for a free host. Q turns dotted text
// into the number these helpers compare, and Answer wraps such a number into the view a scan would
// deliver. The tests that walk a table loop over its rows under a trace, so a failure names its
// row. The clash tests build their own MacClashes, while the address book comes from a fixture
// with known holders that later calls to AddDevice and Move change, so the order of calls inside a
// test matters.
AddressValue Q(const char* text)
{
    // value() throws on text that does not parse, so a typo in a table ends the test instead of
    // passing on as some other address.
    return ParseDottedQuad(text).value();
}

// Both begin with 0x02, the locally administered bit, and differ in the last byte alone, so a
// comparison has to reach all six bytes to tell them apart.
const MacAddress Cloned{0x02, 0x00, 0x5E, 0x10, 0x00, 0x03};
const MacAddress Other{0x02, 0x00, 0x5E, 0x10, 0x00, 0x04};

// The default name keeps rows that differ in address or serial equal in everything else; fields
// not set here keep DeviceView's defaults.
DeviceView Answer(const MacAddress& mac, const char* address, const char* serial, const char* name = "Dock")
{
    DeviceView v;
    v.mac = mac;
    v.address = Q(address);
    v.serialNumber = serial;
    v.name = name;
    return v;
}

TEST(MacClashes, ADifferentAddressOrSerialBehindOneMacIsAnotherDevice)
{
    const DeviceView listed = Answer(Cloned, "198.51.100.11", "QX-1");
    struct Case {
        const char* why;
        DeviceView second;
        bool clash;
    } cases[] = {
        {"the same answer again (the second scan request)", Answer(Cloned, "198.51.100.11", "QX-1"), false},
        {"renamed between the two requests: still one device", Answer(Cloned, "198.51.100.11", "QX-1", "New"), false},
        {"another address", Answer(Cloned, "198.51.100.12", "QX-1"), true},
        {"another serial number at the same address", Answer(Cloned, "198.51.100.11", "QX-2"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh collector for each row, because a clash once recorded stays until Clear.
        MacClashes clashes;
        EXPECT_EQ(clashes.Add(listed, c.second), c.clash);
        EXPECT_EQ(clashes.Clashes(Cloned), c.clash);
        EXPECT_EQ(clashes.ClashingMacs().size(), c.clash ? 1u : 0u);
        // The first clash stores both sides, the listed device and the newcomer, hence 2. Without
        // a clash nothing is stored, so the count is 0 and not 1.
        EXPECT_EQ(clashes.AnswerersOf(Cloned).size(), c.clash ? 2u : 0u);
        EXPECT_FALSE(clashes.Clashes(Other));
    }
}

TEST(MacClashes, EveryAnswererIsKeptOnceListedFirstUntilCleared)
{
    MacClashes clashes;
    const DeviceView listed = Answer(Cloned, "198.51.100.11", "QX-1", "Dock A");
    EXPECT_TRUE(clashes.Add(listed, Answer(Cloned, "198.51.100.12", "QX-2", "Dock B")));
    EXPECT_FALSE(clashes.Add(listed, Answer(Cloned, "198.51.100.12", "QX-2", "Dock B"))) << "heard already";
    // The listed device was stored with the first clash, so hearing it again adds nobody.
    EXPECT_FALSE(clashes.Add(listed, listed));
    EXPECT_TRUE(clashes.Add(listed, Answer(Cloned, "198.51.100.13", "QX-3", "Dock C"))) << "a third device";
    // The listed device comes first, then the others in the order they were heard: .11, .12, .13.
    const auto& all = clashes.AnswerersOf(Cloned);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].name, "Dock A");
    EXPECT_EQ(all[1].address, Q("198.51.100.12"));
    EXPECT_EQ(all[2].serial, "QX-3");
    EXPECT_EQ(all[2].view().serialNumber, "QX-3");
    EXPECT_EQ(clashes.ClashingMacs(), std::vector<MacAddress>{Cloned}) << "named once, however many answer";
    EXPECT_TRUE(clashes.AnswerersOf(Other).empty());

    clashes.Clear();
    EXPECT_FALSE(clashes.Clashes(Cloned));
    EXPECT_TRUE(clashes.ClashingMacs().empty());
}

// The test framework builds a new fixture for each test, so a Move in one test cannot reach the
// next.
class Book : public ::testing::Test {
protected:
    Book()
    {
        book.AddDevice(Cloned, Q("198.51.100.11"), "Dock C");
        book.AddPc(Q("198.51.100.10"), "eth0");
        book.AddPc(Q("203.0.113.5"), "eth0");
        book.AddDevice(Other, Q("198.51.100.12"), "Yard");
        // Adding the same MAC again with 0 must not wipe what is known: Yard still holds .12 in
        // the tests below.
        book.AddDevice(Other, 0, "Yard");  // an answer without an address holds none
    }
    AddressBook book;
};

TEST_F(Book, NamesTheHolderOfAnAddressButNeverTheMoverItself)
{
    const MacAddress mover{0x02, 0, 0, 0, 0, 0x99};
    struct Case {
        const char* address;
        MacAddress mover;
        std::optional<AddressHolder::Kind> holder;
        const char* name;  // the adapter or the device
    } cases[] = {
        {"198.51.100.10", mover, AddressHolder::Kind::ThisPc, "eth0"},
        {"203.0.113.5", mover, AddressHolder::Kind::ThisPc, "eth0"},  // an alias address counts too
        {"198.51.100.11", mover, AddressHolder::Kind::Device, "Dock C"},
        {"198.51.100.11", Cloned, std::nullopt, ""},  // a device keeping its address clashes with nobody
        {"198.51.100.12", Cloned, AddressHolder::Kind::Device, "Yard"},
        {"198.51.100.13", mover, std::nullopt, ""},
        {"0.0.0.0", mover, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const auto holder = book.HolderOf(Q(c.address), c.mover);
        // Stops the test on a mismatch, because the lines below dereference both optionals once a
        // holder was found.
        ASSERT_EQ(holder.has_value(), c.holder.has_value());
        if (!holder) continue;
        EXPECT_EQ(holder->kind, *c.holder);
        EXPECT_EQ(holder->address, Q(c.address));
        // The kind decides which field carries the name: the adapter for this PC, the device name
        // otherwise.
        EXPECT_EQ(holder->kind == AddressHolder::Kind::ThisPc ? holder->adapter : holder->name, c.name);
    }
}

TEST_F(Book, ThePcIsNamedBeforeADeviceAtItsAddress)
{
    // A device answering at the PC's own address is the fault to fix, but
    // giving a third the address would take the PC's away.
    book.AddDevice(Other, Q("203.0.113.5"), "Yard");
    // The device asked for is Cloned, not Other; otherwise Yard's entry would be passed over as
    // the mover's own and the order of precedence would not be tested.
    EXPECT_EQ(book.HolderOf(Q("203.0.113.5"), Cloned)->kind, AddressHolder::Kind::ThisPc);
}

TEST_F(Book, AMovedDeviceFreesItsAddressAndHoldsTheNewOne)
{
    // Shifting along a fleet: Yard moves from .12 to .13 first, then Dock C
    // may take .12.
    const MacAddress mover{0x02, 0, 0, 0, 0, 0x99};
    book.Move(Other, Q("198.51.100.13"));
    EXPECT_FALSE(book.HolderOf(Q("198.51.100.12"), Cloned));
    // Asked on behalf of an unrelated MAC, since asking for Yard itself would find nobody.
    EXPECT_EQ(book.HolderOf(Q("198.51.100.13"), mover)->name, "Yard") << "the name moves along";
    book.Move(Other, std::nullopt);  // asked for DHCP: no longer anywhere known
    EXPECT_FALSE(book.HolderOf(Q("198.51.100.13"), mover));
    // This MAC was never added to the book, so Move has to create its entry; the address counts as
    // held although no name is known.
    book.Move(mover, Q("198.51.100.14"));  // a device that answered without an address
    EXPECT_TRUE(book.HolderOf(Q("198.51.100.14"), Cloned));
    // PC and device addresses come in one list, in ascending order. Yard is missing because its
    // last move left it without an address.
    EXPECT_EQ(book.HeldAddresses(),
              (std::vector<AddressValue>{Q("198.51.100.10"), Q("198.51.100.11"), Q("198.51.100.14"), Q("203.0.113.5")}));
}

// The search starts beside the PC and keeps its direction past taken addresses; at the subnet's
// end it turns and goes on from the PC's other side. With the PC at .253 and .254 taken, the next
// step up is the broadcast .255, so the answer is .252.
TEST(SuggestFreeAddress, NextFreeHostInThePcsSubnet)
{
    const AddressValue c24 = Q("255.255.255.0");
    struct Case {
        const char* why;
        const char* pc;
        AddressValue mask;
        // Need not be sorted: the row with a run taken lists .12 before .11.
        std::vector<const char*> held;
        std::optional<const char*> want;
    } cases[] = {
        // With nothing held, the neighbour in the last octet as before.
        {"plus one", "192.168.1.5", c24, {}, "192.168.1.6"},
        {".254 steps down", "192.168.1.254", c24, {}, "192.168.1.253"},
        {".253 steps up to .254", "192.168.1.253", c24, {}, "192.168.1.254"},
        {"a PC on its network address", "10.0.0.0", Q("255.0.0.0"), {}, "10.0.0.1"},
        {"a PC on the broadcast address steps down", "192.168.1.255", c24, {}, "192.168.1.254"},
        // Taken addresses are skipped.
        {"the next one taken", "198.51.100.10", c24, {"198.51.100.11"}, "198.51.100.12"},
        {"a run taken", "198.51.100.10", c24, {"198.51.100.12", "198.51.100.11", "198.51.100.13"}, "198.51.100.14"},
        {"downward past a taken one", "192.168.1.254", c24, {"192.168.1.253"}, "192.168.1.252"},
        // The subnet's ends are never proposed, and the search turns there.
        {"the top is the broadcast: turn down", "192.168.1.253", c24, {"192.168.1.254"}, "192.168.1.252"},
        {"a /30 with its other host taken", "192.168.1.254", Q("255.255.255.252"), {"192.168.1.253"}, std::nullopt},
        {"a /30 has two hosts", "192.168.1.1", Q("255.255.255.252"), {}, "192.168.1.2"},
        {"a wider subnet crosses the octet", "172.16.0.255", Q("255.255.0.0"), {"172.16.0.254"}, "172.16.0.253"},
        {"a /16 PC at .10 crosses upward", "172.16.0.10", Q("255.255.0.0"), {}, "172.16.0.11"},
        // Nothing free: nothing suggested.
        {"a /32", "192.168.1.5", Q("255.255.255.255"), {}, std::nullopt},
        {"a /31", "192.168.1.4", Q("255.255.255.254"), {}, std::nullopt},
        {"all taken", "192.168.1.1", Q("255.255.255.252"), {"192.168.1.2"}, std::nullopt},
        {"a mask of 0.0.0.0 near the top", "255.255.255.253", 0, {"255.255.255.254"}, "255.255.255.252"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<AddressValue> held;
        for (const char* h : c.held) held.push_back(Q(h));
        const auto got = SuggestFreeAddress(Q(c.pc), c.mask, held);
        // Both sides must agree on whether there is a suggestion before c.want is dereferenced
        // below.
        ASSERT_EQ(got.has_value(), c.want.has_value()) << (got ? FormatDottedQuad(*got) : "none");
        if (got) {
            EXPECT_EQ(FormatDottedQuad(*got), *c.want);
        }
    }
}

}  // namespace
}  // namespace vantor
