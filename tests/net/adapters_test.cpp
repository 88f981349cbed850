#include "net/adapters.h"

#include <gtest/gtest.h>

#include "support/fake_adapters.h"

namespace vantor {
namespace {

using testing::Ethernet;
using testing::FakeAdapters;

TEST(FindLocalMac, FirstEthernetAdapterWithSixByteAddress)
{
    AdapterInfo dialUp = Ethernet({1, 1, 1, 1, 1, 1});
    dialUp.isEthernet = false;
    AdapterInfo longAddress = Ethernet({9, 9, 9, 9, 9, 9, 9, 9});  // Ethernet, but 8 bytes: passed over
    const FakeAdapters adapters({dialUp, longAddress, Ethernet({0xA, 0, 0, 0, 0, 1}), Ethernet({0xB, 0, 0, 0, 0, 2})});
    const auto mac = FindLocalMac(adapters);
    ASSERT_TRUE(std::holds_alternative<MacAddress>(mac));
    EXPECT_EQ(std::get<MacAddress>(mac), (MacAddress{0xA, 0, 0, 0, 0, 1}));
}

TEST(FindLocalMac, Failures)
{
    AdapterInfo wireless = Ethernet({1, 2, 3, 4, 5, 6});
    wireless.isEthernet = false;
    struct Case {
        const char* name;
        FakeAdapters adapters;
        const char* message;
    } cases[] = {
        {"no Ethernet adapter", FakeAdapters({wireless}), "You not have a ETHERNET network adapter"},
        {"list unavailable", FakeAdapters::Failing(), "get local net information fail!\ryou must up your interface!"},
        {"no adapter at all", FakeAdapters(std::vector<AdapterInfo>{}), "get local net information fail!\ryou must up your interface!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = FindLocalMac(c.adapters);
        ASSERT_TRUE(std::holds_alternative<LocalMacFailure>(r));
        EXPECT_EQ(std::get<LocalMacFailure>(r).message, UserMessage::WithAppName(QString::fromLatin1(c.message)));
    }
}

TEST(IsInLocalSubnet, AnyAdapterInRange)
{
    const FakeAdapters adapters({Ethernet({1, 0, 0, 0, 0, 1}, "0.0.0.0", "0.0.0.0"),  // no address: never local
                                 Ethernet({1, 0, 0, 0, 0, 2}, "10.0.0.5", "255.0.0.0"),
                                 Ethernet({1, 0, 0, 0, 0, 3}, "192.168.1.5", "255.255.255.0")});
    struct Case {
        const char* device;
        bool local;
    } cases[] = {
        {"192.168.1.77", true}, {"192.168.1.0", true},  {"192.168.1.9", true},   {"192.168.2.77", false},
        {"192.168.1.255", false}, {"172.16.0.1", false}, {"10.200.1.1", true},   {"not an address", false},
    };
    for (const auto& c : cases) {
        const auto answer = IsInLocalSubnet(adapters, QString::fromLatin1(c.device));
        EXPECT_EQ(answer.local, c.local) << c.device;
        EXPECT_FALSE(answer.message.has_value());
    }
}

TEST(IsInLocalSubnet, UnreadableListCountsAsAnotherSubnet)
{
    const auto answer = IsInLocalSubnet(FakeAdapters::Failing(), QStringLiteral("192.168.1.7"));
    EXPECT_FALSE(answer.local);
    ASSERT_TRUE(answer.message.has_value());
    EXPECT_EQ(answer.message->text, "Interface list is empty\ryou must up your interface");
    EXPECT_EQ(answer.message->captionKind, UserMessage::Caption::ApplicationName);
}

}  // namespace
}  // namespace vantor
