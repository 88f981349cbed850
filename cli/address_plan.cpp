// SPDX-License-Identifier: Apache-2.0
#include "address_plan.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

#include "cli/password_input.h"
#include "protocol/address_rules.h"
#include "protocol/entry_rules.h"

namespace vantor::cli {
namespace {

using Record = std::vector<std::string>;

// RFC 4180 records: fields split at commas, quoted fields may hold commas,
// line breaks and doubled quotes. Lines are told apart so messages can name
// them; each record keeps the line it starts on.
struct Records {
    std::vector<std::pair<int, Record>> records;
    // Set when the text ends inside quotes. It names the line the record starts on, which may lie
    // above the line of the open quote.
    std::optional<int> unclosedQuoteLine;
};

// Walks the text once, with `quoted` choosing between two sets of rules: inside quotes a comma or
// line break is plain text, outside it ends a field or a record.
Records SplitRecords(std::string_view text)
{
    Records out;
    Record record;
    std::string field;
    bool quoted = false;
    bool fieldWasQuoted = false;
    int line = 1;
    int recordLine = 1;
    const auto endRecord = [&] {
        record.push_back(std::move(field));
        // A moved-from string has no promised content, so it is cleared before the next field is
        // built in it.
        field.clear();
        fieldWasQuoted = false;
        // A line with nothing on it is no record.
        if (!(record.size() == 1 && record.front().empty())) out.records.emplace_back(recordLine, std::move(record));
        record.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // A doubled quote stands for one: "a ""b""" in quotes reads as a "b". The extra step
            // of i keeps the second quote from being seen as the closing one.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                if (c == '\n') ++line;
                field += c;
            }
            continue;
        }
        // A quote opens a quoted field just at its start; in ab"c it is an ordinary character.
        if (c == '"' && field.empty() && !fieldWasQuoted) {
            quoted = true;
            fieldWasQuoted = true;
        } else if (c == ',') {
            record.push_back(std::move(field));
            field.clear();
            fieldWasQuoted = false;
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;  // the \n ends the record
        } else if (c == '\n') {
            endRecord();
            recordLine = ++line;
        } else {
            field += c;
        }
    }
    if (quoted) out.unclosedQuoteLine = recordLine;
    // Takes the last line when no line break follows it. After a closing comma, as in "a,", the
    // record is not empty, so its empty last field is kept.
    if (!field.empty() || !record.empty()) endRecord();
    return out;
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    // Text of blanks alone ends here, since substr() throws when it is given npos as its start.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

AddressPlan::~AddressPlan()
{
    // A plan that was moved from has no rows left, so the passwords are wiped by the plan that
    // took them over.
    for (PlanRow& row : rows) {
        if (row.password) Wipe(*row.password);
    }
}

std::variant<AddressPlan, PlanError> ParsePlan(const QByteArray& bytes, const QString& name)
{
    std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // Left in place, the mark would become part of the first column's name, and "mac" would not
    // match.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const auto at = [&](int line, const QString& what) {
        return PlanError{QStringLiteral("%1 line %2: %3").arg(name, QString::number(line), what)};
    };
    Records split = SplitRecords(text);
    // Tested before the records are looked at, because an open quote swallows the lines after it
    // and would otherwise show up as a wrong field count.
    if (split.unclosedQuoteLine) return at(*split.unclosedQuoteLine, QStringLiteral("a quoted field is not closed"));
    if (split.records.empty()) return PlanError{QStringLiteral("%1 is empty: a plan needs its header").arg(name)};

    const auto& [headerLine, header] = split.records.front();
    std::vector<std::string> columns;
    for (const std::string& h : header) {
        std::string column = Trimmed(h);
        // Goes through unsigned char because tolower is undefined for negative values, which a
        // plain char above 127 may have.
        std::transform(column.begin(), column.end(), column.begin(), [](unsigned char c) { return std::tolower(c); });
        columns.push_back(column);
    }
    const std::vector<std::string> base{"mac", "mode", "address", "mask"};
    AddressPlan plan;
    plan.hasPasswords = columns.size() == 5 && columns.back() == "password";
    // The form of std::equal with two end iterators compares lengths as well, so a header of three
    // columns, or of five whose last is not password, is refused.
    if (!std::equal(base.begin(), base.end(), columns.begin(), columns.end() - (plan.hasPasswords ? 1 : 0))) {
        return at(headerLine,
                  QStringLiteral("the header must be mac,mode,address,mask or mac,mode,address,mask,password"));
    }

    for (std::size_t r = 1; r < split.records.size(); ++r) {
        auto& [line, fields] = split.records[r];
        if (fields.size() != columns.size()) {
            return at(line, QStringLiteral("%1 fields where the header has %2").arg(fields.size()).arg(columns.size()));
        }
        PlanRow row;
        row.line = line;
        const std::string macText = Trimmed(fields[0]);
        const auto mac = ParseMacStrict(macText);
        // Only what the reader wrote is repeated, never the password cell.
        if (!mac) return at(line, QStringLiteral("not a MAC address: %1").arg(QString::fromStdString(macText)));
        row.change.mac = *mac;
        // Compares the parsed values, so 02:00:5E:10:00:01 and 02-00-5e-10-00-01 count as the same
        // device.
        for (const PlanRow& earlier : plan.rows) {
            if (earlier.change.mac == *mac) {
                return at(line, QStringLiteral("%1 is on line %2 already")
                                    .arg(QString::fromStdString(macText), QString::number(earlier.line)));
            }
        }
        std::string mode = Trimmed(fields[1]);
        std::transform(mode.begin(), mode.end(), mode.begin(), [](unsigned char c) { return std::tolower(c); });
        const std::string address = Trimmed(fields[2]);
        const std::string mask = Trimmed(fields[3]);
        if (mode == "dhcp") {
            if (!address.empty() || !mask.empty()) return at(line, QStringLiteral("dhcp takes no address and no mask"));
            row.change.mode = AddressMode::Dhcp;
        } else if (mode == "fixed") {
            const auto checked = CheckFixedAddressEntry(address, mask);
            if (const auto* error = std::get_if<EntryError>(&checked)) {
                return at(line, QLatin1String(EntryErrorText(*error)));
            }
            row.change.mode = AddressMode::Fixed;
            row.change.address = std::get<FixedAddressEntry>(checked).address;
            row.change.mask = std::get<FixedAddressEntry>(checked).mask;
        } else {
            return at(line, QStringLiteral("the mode is dhcp or fixed"));
        }
        // Moved into the row before the loop below wipes the split fields, so the plan keeps its
        // password.
        if (plan.hasPasswords) row.password = std::move(fields[4]);  // as it is: spaces may be part of it
        plan.rows.push_back(std::move(row));
    }
    for (auto& record : split.records) {
        for (std::string& field : record.second) Wipe(field);
    }
    if (plan.rows.empty()) return PlanError{QStringLiteral("%1 has no rows: nothing to do").arg(name)};
    return plan;
}

std::variant<AddressPlan, PlanError> ReadPlan(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return PlanError{QStringLiteral("the plan %1 cannot be read: %2").arg(path, file.errorString())};
    }
    // A plan is a few hundred bytes a device; anything far larger is not one.
    constexpr qint64 Largest = 16 * 1024 * 1024;
    // Asked before reading, so that an oversized file is not loaded into memory first.
    if (file.size() > Largest) return PlanError{QStringLiteral("the plan %1 is too large to be a plan").arg(path)};
    QByteArray bytes = file.readAll();
    auto plan = ParsePlan(bytes, path);
    // The plan holds strings of its own by now and does not point into this buffer.
    bytes.fill('\0');
#ifndef Q_OS_WIN  // Windows keeps who may read a file in access lists Qt does not look at
    // Whether there are passwords is known after parsing, so this test comes late, and an error in
    // the plan's text is reported ahead of it. On refusal the parsed plan goes out of scope and
    // its destructor wipes the passwords.
    if (auto* p = std::get_if<AddressPlan>(&plan); p && p->hasPasswords) {
        const auto others = QFileDevice::ReadGroup | QFileDevice::ReadOther;
        if (QFileInfo(path).permissions() & others) {
            return PlanError{QStringLiteral("the plan %1 holds passwords, and others may read it; make it yours "
                                            "alone (chmod 600 %1) and try again")
                                 .arg(path)};
        }
    }
#endif
    return plan;
}

}  // namespace vantor::cli
