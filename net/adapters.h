// What the tool needs to know of the PC's own network adapters: its Ethernet
// MAC (the sender of every request) and whether a device shares a subnet.
#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "net/user_message.h"
#include "protocol/types.h"

namespace vantor {

struct AdapterInfo {
    QString description;        // the name a person recognises
    std::vector<std::uint8_t> hardwareAddress;  // its length is the address length
    bool isEthernet = false;
    QString ipAddress = QStringLiteral("0.0.0.0");  // the adapter's first IPv4 address
    QString ipMask = QStringLiteral("0.0.0.0");
    bool dhcpEnabled = false;
    int interfaceIndex = 0;
};

// The system's adapter list in the system's order; an empty answer means the
// list could not be had. Tests hand in any list they like.
class AdapterSource {
public:
    virtual ~AdapterSource() = default;
    virtual std::optional<std::vector<AdapterInfo>> List() const = 0;
};

// The adapters as QNetworkInterface reports them, loopback left out.
class SystemAdapterSource final : public AdapterSource {
public:
    std::optional<std::vector<AdapterInfo>> List() const override;
};

// Fails when the list cannot be had or holds no adapter at all.
std::optional<std::vector<AdapterInfo>> GetAdapterList(const AdapterSource& source);

struct LocalMacFailure {
    UserMessage message;  // what went wrong with the adapters
};
std::variant<MacAddress, LocalMacFailure> FindLocalMac(const AdapterSource& source);

struct SubnetAnswer {
    bool local = false;
    std::optional<UserMessage> message;  // set when the adapter list could not be read
};
// A device text that does not parse is in no local subnet.
SubnetAnswer IsInLocalSubnet(const AdapterSource& source, const QString& deviceAddressText);

}  // namespace vantor
