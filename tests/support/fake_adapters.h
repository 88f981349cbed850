// SPDX-License-Identifier: Apache-2.0
// An adapter list handed in by a test instead of the system's.
#pragma once

#include "net/adapters.h"
#include "protocol/address_rules.h"

namespace vantor::testing {

class FakeAdapters final : public AdapterSource {
public:
    FakeAdapters() = default;
    explicit FakeAdapters(std::vector<AdapterInfo> list) : list_(std::move(list)) {}
    static FakeAdapters Failing()
    {
        FakeAdapters f;
        f.fail_ = true;
        return f;
    }
    std::optional<AdapterList> List() const override
    {
        if (fail_) return std::nullopt;
        return list_;
    }
    // Adapters come and go while a run lasts.
    void SetList(std::vector<AdapterInfo> list) { list_ = std::move(list); }

private:
    std::vector<AdapterInfo> list_;
    bool fail_ = false;
};

inline AdapterInfo Ethernet(std::vector<std::uint8_t> mac, const char* ip = "0.0.0.0", const char* mask = "0.0.0.0")
{
    AdapterInfo a;
    a.description = QStringLiteral("eth");
    a.hardwareAddress = std::move(mac);
    a.isEthernet = true;
    a.address = ParseDottedQuad(ip).value_or(0);
    a.mask = ParseDottedQuad(mask).value_or(0);
    if (a.address != 0) a.addresses = {{a.address, a.mask, false}};
    return a;
}

// An adapter a scan can go out through, under the system's name for it.
inline AdapterInfo Broadcasting(AdapterInfo adapter, const char* name, int interfaceIndex)
{
    adapter.name = QString::fromUtf8(name);
    adapter.description = adapter.name;
    adapter.interfaceIndex = interfaceIndex;
    adapter.isUp = true;
    adapter.canBroadcast = true;
    return adapter;
}

}  // namespace vantor::testing
