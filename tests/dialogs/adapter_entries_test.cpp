// SPDX-License-Identifier: Apache-2.0
#include <climits>

#include <gtest/gtest.h>

#include "dialogs/adapter_entries.h"
#include "protocol/address_rules.h"

namespace vantor::dialogs {
namespace {

TEST(AdapterEntries, TheLastAddedComesFirst)
{
    AdapterEntries entries;
    EXPECT_EQ(entries.Find(0), nullptr);
    EXPECT_EQ(entries.Find(-1), nullptr);

    for (const char* address : {"198.51.100.1", "198.51.100.2", "198.51.100.3"}) {
        entries.Add({*ParseDottedQuad(address), 0xFFFFFF00, false});
    }
    struct Case {
        int position;
        const char* address;  // nullptr: no entry
    };
    const Case cases[] = {
        {0, "198.51.100.3"},
        {1, "198.51.100.2"},
        {2, "198.51.100.1"},
        {3, nullptr},        // just past the end
        {1000, nullptr},
        {-1, "198.51.100.3"},  // a combo without a selection reports -1
        {INT_MIN, "198.51.100.3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        const AdapterEntry* entry = entries.Find(c.position);
        if (c.address == nullptr) {
            EXPECT_EQ(entry, nullptr);
        } else {
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->address, *ParseDottedQuad(c.address));
        }
    }
}

// An alias address is a line of its own, so a person can pick the one in the
// device's subnet; an adapter without an address is still listed.
TEST(AdapterLines, OneLinePerAddressInTheSystemsOrder)
{
    AdapterInfo eth0;
    eth0.description = QStringLiteral("Onboard");
    eth0.addresses = {{*ParseDottedQuad("198.51.100.10"), 0xFFFFFF00, false},
                      {*ParseDottedQuad("203.0.113.5"), 0xFFFFFF00, true}};
    AdapterInfo bare;
    bare.description = QStringLiteral("USB dock");
    bare.dhcpEnabled = true;
    const auto lines = AdapterLines({eth0, bare});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, QStringLiteral("Onboard \u2013 198.51.100.10"));
    EXPECT_EQ(lines[1].text, QStringLiteral("Onboard \u2013 203.0.113.5"));
    EXPECT_EQ(lines[1].entry.address, *ParseDottedQuad("203.0.113.5"));
    EXPECT_TRUE(lines[1].entry.dhcpEnabled) << "each address keeps its own origin";
    EXPECT_FALSE(lines[0].entry.dhcpEnabled);
    EXPECT_EQ(lines[2].text, QStringLiteral("USB dock"));
    EXPECT_EQ(lines[2].entry.address, 0u);
}

}  // namespace
}  // namespace vantor::dialogs
