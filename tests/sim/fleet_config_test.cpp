// SPDX-License-Identifier: Apache-2.0
#include "sim/fleet_config.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "sim/sim_manual.h"
#include "sim_test_support.h"

namespace vantor::sim {
namespace {

using testing::Ip;
using testing::Mac;

// Feeds JSON texts to ParseFleetConfig and checks the devices or the ConfigError that comes back.
// Tests of valid input mostly go through this helper, which reports a parse error as a test
// failure and returns an empty list, so callers check the size before they index. Tests of bad
// input call the parser directly and look at the error's file, device index, mac and field as well
// as its text. The last test goes through LoadFleetConfig to cover a file that cannot be read.
std::vector<SimDevice> Parsed(const char* json)
{
    auto config = ParseFleetConfig(json, "fleet.json");
    if (auto* error = std::get_if<ConfigError>(&config)) ADD_FAILURE() << error->Text().toStdString();
    // std::get would throw if the result held an error, so that case is answered with an empty
    // vector.
    return std::holds_alternative<ConfigError>(config) ? std::vector<SimDevice>{}
                                                       : std::get<std::vector<SimDevice>>(config);
}

TEST(FleetConfig, ReadsEveryField)
{
    // The mac is written with dashes and small letters here, while other tests use colons and
    // capitals; both forms are accepted. The mask differs from the one a 203.x address would get
    // by its class, so a mask that was ignored would show.
    const auto devices = Parsed(R"({"devices": [{
        "mac": "02-00-5e-10-00-01", "ip": "203.0.113.10", "mask": "255.255.254.0", "name": "Dock 4 \u00e9",
        "firmware": "2.4.1", "serial": "QX-000123", "password": "secret",
        "link": {"ready": false, "firstText": "first", "counters": [1,2,3,4,5,6,7,8,9,10,11,4294967295],
                 "secondText": "second"},
        "ping": {"message": "Host unreachable"}, "silent": true, "delayMs": 20}]})");
    ASSERT_EQ(devices.size(), 1u);
    const SimDevice& d = devices[0];
    EXPECT_EQ(d.mac, Mac(1));
    EXPECT_EQ(d.address, Ip("203.0.113.10"));
    EXPECT_EQ(d.mask, Ip("255.255.254.0"));
    EXPECT_EQ(d.name, "Dock 4 \xC3\xA9");  // UTF-8 on the wire
    EXPECT_EQ(d.firmware, "2.4.1");
    EXPECT_EQ(d.serial, "QX-000123");
    EXPECT_EQ(d.password, "secret");
    EXPECT_FALSE(d.link.ready);
    EXPECT_EQ(d.link.firstText, "first");
    // The largest 32-bit value, which a signed 32-bit conversion on the way would spoil.
    EXPECT_EQ(d.link.counters[11], 4294967295u);
    EXPECT_EQ(d.link.secondText, "second");
    EXPECT_EQ(d.ping.kind, PingBehaviour::Kind::Message);
    EXPECT_EQ(d.ping.message, "Host unreachable");
    EXPECT_TRUE(d.silent);
    EXPECT_EQ(d.delayMs, 20u);
}

TEST(FleetConfig, DefaultsForOmittedFields)
{
    // Three devices, so that an omitted ping, an object with a count and the plain word "silent"
    // are compared side by side.
    const auto devices = Parsed(R"({"devices": [{"mac": "02:00:5E:10:00:01", "ip": "10.1.2.3"},
                                                {"mac": "02:00:5E:10:00:02", "ip": "10.1.2.4", "ping": {"count": 2}},
                                                {"mac": "02:00:5E:10:00:03", "ip": "10.1.2.5", "ping": "silent"}]})");
    ASSERT_EQ(devices.size(), 3u);
    EXPECT_EQ(devices[0].mask, Ip("255.0.0.0"));  // by the address's class
    // The digits 100001 match the last three bytes of the mac, 10:00:01, in hex. The default
    // serial ends in the same digits, so devices with different endings get different defaults.
    EXPECT_EQ(devices[0].name, "QX9400-100001");
    EXPECT_EQ(devices[0].serial, "QX-100001");
    EXPECT_TRUE(devices[0].link.ready);
    EXPECT_FALSE(devices[0].link.firstText);  // made from the address when asked
    EXPECT_EQ(devices[0].ping.kind, PingBehaviour::Kind::AllReceived);
    EXPECT_FALSE(devices[0].silent);
    // Left unset rather than 0, so an omitted delay can be told from a delay of 0 given in the
    // file.
    EXPECT_FALSE(devices[0].delayMs);
    EXPECT_EQ(devices[1].ping.kind, PingBehaviour::Kind::FixedCount);
    EXPECT_EQ(devices[1].ping.count, 2u);
    EXPECT_EQ(devices[2].ping.kind, PingBehaviour::Kind::Silent);
}

TEST(FleetConfig, TheManualsExampleIsValid)
{
    auto config = ParseFleetConfig(ConfigExampleText().toUtf8(), "example");
    // The streamed message is evaluated only when the assertion fails, so std::get does not throw
    // when the example is valid.
    ASSERT_TRUE(std::holds_alternative<std::vector<SimDevice>>(config))
        << std::get<ConfigError>(config).Text().toStdString();
    // Changing the number of devices in the manual's example means changing this count as well.
    EXPECT_EQ(std::get<std::vector<SimDevice>>(config).size(), 4u);
}

// Each error must point at the device (its index and mac) and the field, so
// a fleet of hundreds can be mended without a search.
TEST(FleetConfig, ErrorsNameTheFileTheDeviceAndTheField)
{
    // Ends with a comma because it is joined directly to the entry under test. It also supplies
    // the mac that the duplicate case repeats in small letters.
    const std::string good = R"({"mac": "02:00:5E:10:00:01", "ip": "10.0.0.1"}, )";
    struct Case {
        const char* name;
        // Each entry has one fault. Some faults concern a single field, such as a name of 256
        // characters. Others appear when fields are put together: a name and a serial of 255
        // characters each pass alone, but their 510 bytes plus the rest of the scan reply exceed
        // 512.
        std::string second;  // devices[1]; devices[0] is good
        // Nested fields are given as a path, and array entries with an index from 0: the twelfth
        // counter is link.counters[11]. A fault in the object as a whole, such as a count together
        // with a message, names just the object.
        const char* field;
        // The mac is reported with colons and capitals however it was typed, so the duplicate
        // 02:00:5e... is expected as 02:00:5E... A group address counts as unusable: 03 has the
        // lowest bit of the first byte set.
        const char* mac;  // empty: the mac itself is unusable
    } cases[] = {
        {"missing mac", R"({"ip": "10.0.0.2"})", "mac", ""},
        {"bad mac", R"({"mac": "02:00:5E:10:00", "ip": "10.0.0.2"})", "mac", ""},
        {"group mac", R"({"mac": "03:00:5E:10:00:02", "ip": "10.0.0.2"})", "mac", ""},
        {"duplicate mac", R"({"mac": "02:00:5e:10:00:01", "ip": "10.0.0.2"})", "mac", "02:00:5E:10:00:01"},
        {"missing ip", R"({"mac": "02:00:5E:10:00:02"})", "ip", "02:00:5E:10:00:02"},
        {"bad ip", R"({"mac": "02:00:5E:10:00:02", "ip": "10.0.0.256"})", "ip", "02:00:5E:10:00:02"},
        {"ip not a text", R"({"mac": "02:00:5E:10:00:02", "ip": 167772162})", "ip", "02:00:5E:10:00:02"},
        {"bad mask", R"({"mac": "02:00:5E:10:00:02", "ip": "10.0.0.2", "mask": "255.255"})", "mask",
         "02:00:5E:10:00:02"},
        {"name too long", R"({"mac": "02:00:5E:10:00:02", "ip": "10.0.0.2", "name": ")" + std::string(256, 'n') + "\"}",
         "name", "02:00:5E:10:00:02"},
        {"firmware not a text", R"({"mac": "02:00:5E:10:00:02", "ip": "10.0.0.2", "firmware": 2})", "firmware",
         "02:00:5E:10:00:02"},
        {"unknown field", R"({"mac": "02:00:5E:10:00:02", "ip": "10.0.0.2", "adress": "x"})", "adress",
         "02:00:5E:10:00:02"},
        {"scan reply over 512 bytes",
         R"({"mac": "02:00:5E:10:00:02", "ip": "10.0.0.2", "name": ")" + std::string(255, 'n') + R"(", "serial": ")" +
             std::string(255, 's') + "\"}",
         "name", "02:00:5E:10:00:02"},
        {"ping word", R"({"mac": "02:00:5E:10:00:02", "ip": "10.0.0.2", "ping": "some"})", "ping", "02:00:5E:10:00:02"},
        {"ping count negative", R"({"mac": "02:00:5E:10:00:02", "ip": "10.0.0.2", "ping": {"count": -1}})",
         "ping.count", "02:00:5E:10:00:02"},
        {"ping count and message",
         R"({"mac": "02:00:5E:10:00:02", "ip": "10.0.0.2", "ping": {"count": 1, "message": "m"}})", "ping",
         "02:00:5E:10:00:02"},
        {"link not an object", R"({"mac": "02:00:5E:10:00:02", "ip": "10.0.0.2", "link": true})", "link",
         "02:00:5E:10:00:02"},
        {"link ready not a flag", R"({"mac": "02:00:5E:10:00:02", "ip": "10.0.0.2", "link": {"ready": 1}})",
         "link.ready", "02:00:5E:10:00:02"},
        {"eleven counters",
         R"({"mac": "02:00:5E:10:00:02", "ip": "10.0.0.2", "link": {"counters": [1,2,3,4,5,6,7,8,9,10,11]}})",
         "link.counters", "02:00:5E:10:00:02"},
        {"counter out of range",
         R"({"mac": "02:00:5E:10:00:02", "ip": "10.0.0.2", "link": {"counters": [1,2,3,4,5,6,7,8,9,10,11,4294967296]}})",
         "link.counters[11]", "02:00:5E:10:00:02"},
        {"counter not whole",
         R"({"mac": "02:00:5E:10:00:02", "ip": "10.0.0.2", "link": {"counters": [1.5,2,3,4,5,6,7,8,9,10,11,12]}})",
         "link.counters[0]", "02:00:5E:10:00:02"},
        {"NUL in a link text", R"({"mac": "02:00:5E:10:00:02", "ip": "10.0.0.2", "link": {"secondText": "a\u0000b"}})",
         "link.secondText", "02:00:5E:10:00:02"},
        {"link reply over 512 bytes",
         R"({"mac": "02:00:5E:10:00:02", "ip": "10.0.0.2", "link": {"secondText": ")" + std::string(400, 't') + "\"}}",
         "link", "02:00:5E:10:00:02"},
        {"unknown link field", R"({"mac": "02:00:5E:10:00:02", "ip": "10.0.0.2", "link": {"state": 1}})", "link.state",
         "02:00:5E:10:00:02"},
        {"silent not a flag", R"({"mac": "02:00:5E:10:00:02", "ip": "10.0.0.2", "silent": "yes"})", "silent",
         "02:00:5E:10:00:02"},
        {"delay too long", R"({"mac": "02:00:5E:10:00:02", "ip": "10.0.0.2", "delayMs": 600001})", "delayMs",
         "02:00:5E:10:00:02"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string json = R"({"devices": [)" + good + c.second + "]}";
        const auto config = ParseFleetConfig(QByteArray::fromStdString(json), "fleet.json");
        ASSERT_TRUE(std::holds_alternative<ConfigError>(config));
        const ConfigError& e = std::get<ConfigError>(config);
        EXPECT_EQ(e.file, "fleet.json");
        EXPECT_EQ(e.deviceIndex, 1);
        EXPECT_EQ(e.field.toStdString(), c.field);
        EXPECT_EQ(e.macText.toStdString(), c.mac);
        const std::string text = e.Text().toStdString();
        // rfind with position 0 can match only at the start, so this is a test for a prefix. The
        // text goes on with the mac or a note that there is none, hence the open bracket.
        EXPECT_EQ(text.rfind("fleet.json: devices[1] (", 0), 0u) << text;
        // The quotes keep a short name from matching a longer path: "ping" is not found in
        // "ping.count".
        EXPECT_NE(text.find("field \"" + std::string(c.field) + "\""), std::string::npos) << text;
    }
}

TEST(FleetConfig, ErrorsOfTheFileAsAWhole)
{
    struct Case {
        const char* name;
        const char* json;
        // Empty when there is no field to blame, because the text is not JSON or its top level is
        // not an object. An absent and an empty device list both name "devices".
        const char* field;
    } cases[] = {
        {"not JSON", R"({"devices": [)", ""},
        {"an array at the top", R"([{"mac": "02:00:5E:10:00:01", "ip": "10.0.0.1"}])", ""},
        {"no devices", R"({})", "devices"},
        {"empty devices", R"({"devices": []})", "devices"},
        {"unknown top-level field", R"({"devices": [{"mac": "02:00:5E:10:00:01", "ip": "10.0.0.1"}], "x": 1})", "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto config = ParseFleetConfig(c.json, "fleet.json");
        ASSERT_TRUE(std::holds_alternative<ConfigError>(config));
        const ConfigError& e = std::get<ConfigError>(config);
        // No single device is at fault, so the index is unset; 0 would point at the first device.
        EXPECT_FALSE(e.deviceIndex);
        EXPECT_EQ(e.field.toStdString(), c.field);
        EXPECT_TRUE(e.Text().startsWith("fleet.json: ")) << e.Text().toStdString();
    }

    // The second entry is a bare number, so it has neither a mac nor a field to name. The message
    // falls back on the index and quotes the value found.
    const auto entry = ParseFleetConfig(R"({"devices": [{"mac": "02:00:5E:10:00:01", "ip": "10.0.0.1"}, 7]})", "f");
    ASSERT_TRUE(std::holds_alternative<ConfigError>(entry));
    EXPECT_EQ(std::get<ConfigError>(entry).Text().toStdString(),
              "f: devices[1] (no valid mac): must be a JSON object, not 7");
}

TEST(FleetConfig, AMissingFileIsNamed)
{
    // A fresh directory guarantees that absent.json does not exist. It is removed again when dir
    // goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath("absent.json");
    const auto config = LoadFleetConfig(path);
    ASSERT_TRUE(std::holds_alternative<ConfigError>(config));
    // The path must appear in full, as it was given, at the start of the message.
    EXPECT_TRUE(std::get<ConfigError>(config).Text().startsWith(path + ": cannot be read"));
}

}  // namespace
}  // namespace vantor::sim
