// SPDX-License-Identifier: Apache-2.0
#include "fleet_generator.h"

#include <QSet>
#include <array>

#include "protocol/mac_key.h"
#include "seeded_random.h"

namespace vantor::sim {
namespace {

// Makes a fleet by drawing its random values from one seeded Dice in a fixed order, so the same
// count, seed and network give the same devices. GenerateFleet refuses a count the network cannot
// hold before any draw, then fills each device in turn through UniqueMac and MadeUpLink. Adding,
// removing or reordering a draw shifts the values drawn after it.
constexpr std::array Places{"Hall", "Dock", "Gate", "Yard", "Tower", "Shed", "Pump", "Crane", "Silo", "Depot"};
constexpr std::array Firmwares{"2.4.1", "2.4.3", "2.5.0", "3.0.2"};
constexpr char PasswordCharacters[] = "abcdefghijkmnpqrstuvwxyz23456789";

class Dice {
public:
    explicit Dice(quint64 seed) : rng_(SeededGenerator(seed, stream::Fleet)) {}
    std::uint32_t Below(std::uint32_t n) { return rng_.bounded(n); }
    std::uint8_t Byte() { return static_cast<std::uint8_t>(rng_.generate()); }

private:
    QRandomGenerator rng_;
};

MacAddress UniqueMac(Dice& dice, QSet<quint64>& used)
{
    for (;;) {
        MacAddress mac;
        for (auto& b : mac) b = dice.Byte();
        // Locally administered, unicast: such a mac cannot belong to a real
        // product, and a group address would never be a device's.
        mac[0] = static_cast<std::uint8_t>((mac[0] & 0xFC) | 0x02);
        // Looked up after the fixed bits are set, because different first bytes can end up equal:
        // 0x00 and 0x03 both become 0x02.
        if (!used.contains(MacKey(mac))) {
            used.insert(MacKey(mac));
            return mac;
        }
    }
}

LinkState MadeUpLink(Dice& dice)
{
    LinkState link;
    // One device in ten has lost its wireless link, so a big fleet shows both.
    link.ready = dice.Below(10) != 0;
    const std::uint32_t rx = dice.Below(10'000'000);
    const std::uint32_t tx = dice.Below(10'000'000);
    // Braces evaluate their elements left to right, which keeps these draws in a fixed order;
    // function arguments would not promise that.
    link.counters = {rx, dice.Below(20), dice.Below(50),  0,   dice.Below(5), tx, dice.Below(10), 0,
                     0,  dice.Below(3),  dice.Below(100), 1000};
    link.secondText =
        "RX bytes:" + std::to_string(std::uint64_t{rx} * 412) + "  TX bytes:" + std::to_string(std::uint64_t{tx} * 388);
    return link;
}

}  // namespace

std::variant<std::vector<SimDevice>, QString> GenerateFleet(std::uint32_t count, quint64 seed, const Network& network)
{
    if (count > network.hostCount()) {
        return QString("%1 devices do not fit in %2, which has room for %3")
            .arg(count)
            .arg(FormatNetwork(network))
            .arg(network.hostCount());
    }
    Dice dice(seed);
    QSet<quint64> used;
    used.reserve(static_cast<qsizetype>(count));
    std::vector<SimDevice> devices(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        SimDevice& d = devices[i];
        d.mac = UniqueMac(dice, used);
        d.address = network.address + 1 + i;
        d.mask = network.mask();
        // The position keeps names distinct when a place is drawn again, as in "Dock 1" and "Dock
        // 7".
        d.name =
            std::string(Places[dice.Below(static_cast<std::uint32_t>(Places.size()))]) + ' ' + std::to_string(i + 1);
        d.firmware = Firmwares[dice.Below(static_cast<std::uint32_t>(Firmwares.size()))];
        // From 1,000,000 to 9,999,999, so seven digits without padding. Duplicates are not
        // checked.
        d.serial = "QX-" + std::to_string(1'000'000 + dice.Below(9'000'000));
        // sizeof also counts the closing NUL; without the - 1 it could be drawn into a password.
        for (int c = 0; c < 8; ++c) d.password += PasswordCharacters[dice.Below(sizeof PasswordCharacters - 1)];
        d.link = MadeUpLink(dice);
    }
    return devices;
}

}  // namespace vantor::sim
