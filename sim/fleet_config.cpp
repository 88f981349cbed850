// SPDX-License-Identifier: Apache-2.0
#include "fleet_config.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <cmath>

#include "device_replies.h"
#include "protocol/mac_key.h"
#include "protocol/address_rules.h"

namespace vantor::sim {
namespace {

// Thrown by the field readers and caught per device, where the device's index
// and mac are added; it never leaves this file.
struct FieldProblem {
    // Path within the device object, such as "link.ready"; ConfigError::Text puts it in quotes.
    QString field;
    // Worded to follow the field's name, as in "is missing".
    QString problem;
};

// The length byte in front of every scan reply text caps it at 255 bytes.
constexpr qsizetype MaxTextBytes = 255;
// Ten minutes. A double because Whole compares it with the JSON number before converting.
constexpr double MaxDelayMs = 600000;

// Must list each key ReadDevice reads: a key missing here is refused before its value is looked
// at.
const QSet<QString> DeviceKeys{"mac",      "ip",   "mask", "name",   "firmware", "serial",
                               "password", "link", "ping", "silent", "delayMs"};
const QSet<QString> LinkKeys{"ready", "firstText", "counters", "secondText"};

// Shows the offending value in an error text. Seventeen significant digits tell any two doubles
// apart, so a number just off a limit is not shown as the limit itself. Arrays and objects are
// only named by kind, which keeps the message short.
QString Quoted(const QJsonValue& v)
{
    if (v.isString()) return '"' + v.toString() + '"';
    if (v.isDouble()) return QString::number(v.toDouble(), 'g', 17);
    if (v.isBool()) return v.toBool() ? "true" : "false";
    if (v.isNull()) return "null";
    return v.isArray() ? "an array" : "an object";
}

// Stops at the first unknown key. The prefix gives the full path, so a stray "redy" inside the
// link object is reported as "link.redy".
void RejectUnknownKeys(const QJsonObject& o, const QSet<QString>& known, const QString& prefix)
{
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!known.contains(it.key())) throw FieldProblem{prefix + it.key(), "unknown field (a typing error?)"};
    }
}

std::string Utf8Text(const QJsonValue& v, const QString& field, qsizetype maxBytes)
{
    if (!v.isString()) throw FieldProblem{field, "must be a text, not " + Quoted(v)};
    // The limit applies to encoded bytes, not characters: 128 letters "é" take 256 bytes and are
    // refused where 255 fit.
    const QByteArray utf8 = v.toString().toUtf8();
    if (utf8.size() > maxBytes) {
        throw FieldProblem{field, QString("is %1 bytes long in UTF-8, at most %2 fit").arg(utf8.size()).arg(maxBytes)};
    }
    return utf8.toStdString();
}

// Link texts travel NUL-terminated, so a NUL inside one would end it early.
std::string LinkText(const QJsonValue& v, const QString& field)
{
    // MaxReplySize is only a first bound on one text; ReadDevice checks later that the whole reply
    // fits.
    std::string text = Utf8Text(v, field, MaxReplySize);
    if (text.find('\0') != std::string::npos) throw FieldProblem{field, "must not contain a NUL character"};
    return text;
}

// JSON numbers are doubles, which hold every 32-bit whole number exactly. The max passed in must
// not exceed 4294967295, or the final cast would be undefined.
std::uint32_t Whole(const QJsonValue& v, const QString& field, double max)
{
    const double d = v.toDouble(-1);
    // The floor test refuses fractions: 2.5 differs from its floor 2, while 2.0 passes as 2.
    if (!v.isDouble() || d < 0 || d > max || std::floor(d) != d) {
        throw FieldProblem{field,
                           QString("must be a whole number from 0 to %1, not %2").arg(max, 0, 'f', 0).arg(Quoted(v))};
    }
    return static_cast<std::uint32_t>(d);
}

bool Flag(const QJsonValue& v, const QString& field)
{
    if (!v.isBool()) throw FieldProblem{field, "must be true or false, not " + Quoted(v)};
    return v.toBool();
}

AddressValue Address(const QJsonValue& v, const QString& field)
{
    const auto a = v.isString() ? ParseDottedQuad(v.toString().toStdString()) : std::nullopt;
    if (!a) throw FieldProblem{field, Quoted(v) + " is not a dotted-quad IPv4 address"};
    return *a;
}

PingBehaviour Ping(const QJsonValue& v)
{
    PingBehaviour p;
    // "all" needs no assignment because it relies on the default kind of PingBehaviour.
    if (v.isString() && v.toString() == "all") return p;
    if (v.isString() && v.toString() == "silent") {
        p.kind = PingBehaviour::Kind::Silent;
        return p;
    }
    const QJsonObject o = v.toObject();
    // The only key must be "count", so an object holding both count and message is refused rather
    // than one of them winning silently.
    if (v.isObject() && o.size() == 1 && o.contains("count")) {
        p.kind = PingBehaviour::Kind::FixedCount;
        p.count = Whole(o["count"], "ping.count", 4294967295.0);
        return p;
    }
    if (v.isObject() && o.size() == 1 && o.contains("message")) {
        p.kind = PingBehaviour::Kind::Message;
        p.message = Utf8Text(o["message"], "ping.message", MaxTextBytes);
        return p;
    }
    throw FieldProblem{"ping", "must be \"all\", \"silent\", {\"count\": N} or {\"message\": TEXT}, not " + Quoted(v)};
}

// Keys that are absent keep the defaults of LinkState, so an empty object is valid.
LinkState Link(const QJsonValue& v)
{
    if (!v.isObject()) throw FieldProblem{"link", "must be an object, not " + Quoted(v)};
    const QJsonObject o = v.toObject();
    RejectUnknownKeys(o, LinkKeys, "link.");
    LinkState link;
    if (o.contains("ready")) link.ready = Flag(o["ready"], "link.ready");
    if (o.contains("firstText")) link.firstText = LinkText(o["firstText"], "link.firstText");
    if (o.contains("secondText")) link.secondText = LinkText(o["secondText"], "link.secondText");
    if (o.contains("counters")) {
        const QJsonArray counters = o["counters"].toArray();
        // toArray gives an empty array for a value of another type, so the type is tested as well.
        // The exact size keeps the loop below within both arrays.
        if (!o["counters"].isArray() || counters.size() != 12) {
            throw FieldProblem{"link.counters", "must be an array of 12 whole numbers"};
        }
        for (qsizetype i = 0; i < 12; ++i) {
            link.counters[static_cast<std::size_t>(i)] =
                Whole(counters[i], QString("link.counters[%1]").arg(i), 4294967295.0);
        }
    }
    return link;
}

// Uses the last three bytes, so 02:00:5E:00:00:01 gives "000001". Devices that differ only in the
// first three bytes get the same suffix.
QString SerialSuffix(const MacAddress& mac)
{
    return QString::asprintf("%02X%02X%02X", mac[3], mac[4], mac[5]);
}

// Fills `device` field by field, so a problem found late still leaves the mac
// known for the error text.
void ReadDevice(const QJsonObject& o, SimDevice& device, bool& macKnown)
{
    if (!o.contains("mac")) throw FieldProblem{"mac", "is missing"};
    const auto mac = o["mac"].isString() ? ParseMacStrict(o["mac"].toString().toStdString()) : std::nullopt;
    if (!mac) throw FieldProblem{"mac", Quoted(o["mac"]) + " is not a MAC address like 02:00:5E:00:00:01"};
    // The lowest bit of the first byte marks a group address: 02 has it clear and passes, 01 has
    // it set and is refused.
    if (((*mac)[0] & 1) != 0) throw FieldProblem{"mac", Quoted(o["mac"]) + " is a group address, not a device's"};
    device.mac = *mac;
    // Set only after the copy, so the caller never prints a MAC that was not read.
    macKnown = true;
    // Comes after the mac so that an error about an unknown field can name the device.
    RejectUnknownKeys(o, DeviceKeys, "");

    if (!o.contains("ip")) throw FieldProblem{"ip", "is missing"};
    device.address = Address(o["ip"], "ip");
    device.mask = o.contains("mask") ? Address(o["mask"], "mask") : DefaultMask(device.address);
    const QString suffix = SerialSuffix(device.mac);
    // The default names and serials are built from the MAC, for example "QX9400-000001" and
    // "QX-000001", so they stay the same from run to run.
    device.name = o.contains("name") ? Utf8Text(o["name"], "name", MaxTextBytes) : ("QX9400-" + suffix).toStdString();
    device.firmware = o.contains("firmware") ? Utf8Text(o["firmware"], "firmware", MaxTextBytes) : "1.0.0";
    device.serial =
        o.contains("serial") ? Utf8Text(o["serial"], "serial", MaxTextBytes) : ("QX-" + suffix).toStdString();
    device.password = o.contains("password") ? Utf8Text(o["password"], "password", MaxTextBytes) : "";
    if (o.contains("link")) device.link = Link(o["link"]);
    if (o.contains("ping")) device.ping = Ping(o["ping"]);
    if (o.contains("silent")) device.silent = Flag(o["silent"], "silent");
    if (o.contains("delayMs")) device.delayMs = Whole(o["delayMs"], "delayMs", MaxDelayMs);

    // Each text has passed its own limit, but the four together may reach 1020 bytes before the
    // fixed part is added, so the sum needs its own check.
    if (ScanReplySize(device) > MaxReplySize) {
        throw FieldProblem{"name", QString("with firmware, serial and password makes a scan reply of %1 bytes; "
                                           "a PC reads at most %2")
                                       .arg(ScanReplySize(device))
                                       .arg(MaxReplySize)};
    }
    // Measured with the longest derived first text, so a later address change cannot push the
    // reply over the limit. This applies even when the link is not ready.
    if (LongestLinkReplySize(device) > MaxReplySize) {
        throw FieldProblem{"link", QString("texts make a link-test reply of up to %1 bytes; a PC reads at most %2")
                                       .arg(LongestLinkReplySize(device))
                                       .arg(MaxReplySize)};
    }
}

}  // namespace

// Builds one line from the parts that are known, for example: fleet.json: devices[2] (no valid
// mac): field "mac" is missing.
QString ConfigError::Text() const
{
    QString text = file + ": ";
    if (deviceIndex) {
        text += QString("devices[%1]").arg(*deviceIndex);
        text += macText.isEmpty() ? QString(" (no valid mac)") : " (" + macText + ")";
        text += ": ";
    }
    if (!field.isEmpty()) text += "field \"" + field + "\" ";
    return text + problem;
}

// Gives either all devices or the first problem found; devices read before a faulty one are
// discarded.
FleetConfig ParseFleetConfig(const QByteArray& json, const QString& fileName)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        return ConfigError{
            fileName,
            {},
            {},
            {},
            QString("is not valid JSON: %1 at byte %2").arg(parseError.errorString()).arg(parseError.offset)};
    }
    const QJsonObject top = doc.object();
    // object() yields an empty object when the top level is something else, so this test has to
    // come before the empty result is taken for a file without devices.
    if (!doc.isObject()) return ConfigError{fileName, {}, {}, {}, "must hold a JSON object with a \"devices\" array"};
    for (auto it = top.begin(); it != top.end(); ++it) {
        if (it.key() != "devices") return ConfigError{fileName, {}, {}, it.key(), "unknown field (a typing error?)"};
    }
    const QJsonArray list = top["devices"].toArray();
    if (!top["devices"].isArray() || list.isEmpty()) {
        return ConfigError{fileName, {}, {}, "devices", "must be a non-empty array of device objects"};
    }

    std::vector<SimDevice> devices;
    devices.reserve(static_cast<std::size_t>(list.size()));
    QHash<quint64, qsizetype> indexOfMac;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (!list[i].isObject())
            return ConfigError{fileName, i, {}, {}, "must be a JSON object, not " + Quoted(list[i])};
        SimDevice device;
        bool macKnown = false;
        try {
            ReadDevice(list[i].toObject(), device, macKnown);
        } catch (const FieldProblem& p) {
            // The MAC is given only if ReadDevice got as far as storing it; otherwise Text() says
            // there is no valid one.
            const QString mac = macKnown ? QString::fromStdString(FormatMacText(device.mac)) : QString();
            return ConfigError{fileName, i, mac, p.field, p.problem};
        }
        const quint64 key = MacKey(device.mac);
        // Fleet finds devices by MAC, so a second entry with the same key would hide the first.
        // The error is reported at the later device and names the earlier one's index.
        if (indexOfMac.contains(key)) {
            return ConfigError{
                fileName, i, QString::fromStdString(FormatMacText(device.mac)), "mac",
                QString("is also the mac of devices[%1]; each device needs its own").arg(indexOfMac[key])};
        }
        indexOfMac.insert(key, i);
        devices.push_back(std::move(device));
    }
    return devices;
}

// The path also serves as the file name in error texts, whether opening or parsing fails.
FleetConfig LoadFleetConfig(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return ConfigError{path, {}, {}, {}, "cannot be read: " + file.errorString()};
    return ParseFleetConfig(file.readAll(), path);
}

}  // namespace vantor::sim
