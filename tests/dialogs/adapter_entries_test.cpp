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

}  // namespace
}  // namespace vantor::dialogs
