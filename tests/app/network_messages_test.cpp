// SPDX-License-Identifier: Apache-2.0
#include "app/network_messages.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

// An adapter a broadcast could not leave by: named with the reason the
// sender had, or the system's words; never a bare "could not send".
TEST(SendFaultMessage, NamesTheAdapterAndWhy)
{
    struct Case {
        AdapterSendFault fault;
        const char* text;
    } cases[] = {
        {{"Ethernet 2", UnusedReason::NoAddress, {}}, "Adapter Ethernet 2 could not send: no IPv4 address"},
        {{"eth0", UnusedReason::Down, {}}, "Adapter eth0 could not send: the adapter is down"},
        {{"tun0", UnusedReason::CannotBroadcast, {}}, "Adapter tun0 could not send: the adapter cannot broadcast"},
        {{"Wi-Fi", UnusedReason::AddressInConflict, {}},
         "Adapter Wi-Fi could not send: its address is in conflict with another device"},
        {{"eth0", std::nullopt, "Operation not permitted"}, "Adapter eth0 could not send: Operation not permitted"},
        {{"eth0", std::nullopt, {}}, "Adapter eth0 could not send: the system gave no reason"},
        // A name that looks like a placeholder stays a name.
        {{"%2", UnusedReason::NoAddress, {}}, "Adapter %2 could not send: no IPv4 address"},
    };
    for (const Case& c : cases) {
        const NetworkMessage m = SendFaultMessage(c.fault);
        EXPECT_EQ(m.text.toStdString(), c.text);
        EXPECT_EQ(m.captionKind, NetworkMessage::Caption::ApplicationName);
    }
}

}  // namespace
}  // namespace vantor
