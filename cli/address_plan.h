// SPDX-License-Identifier: Apache-2.0
// A commissioning plan: the CSV file that gives many devices their IP
// configuration in one run of set-ip --plan. Read and checked whole before
// anything is sent.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/address_change.h"

namespace vantor::cli {

struct PlanRow {
    int line = 0;  // in the file, the header being line 1
    AddressChange change;
    std::optional<std::string> password;  // with a password column only; may be empty
};

struct AddressPlan {
    std::vector<PlanRow> rows;
    bool hasPasswords = false;  // the file has a password column

    AddressPlan() = default;
    AddressPlan(AddressPlan&&) = default;
    AddressPlan& operator=(AddressPlan&&) = default;
    ~AddressPlan();  // wipes the passwords
};

// What is wrong with a plan, where: ready to show.
struct PlanError {
    QString text;
};

// The plan in `bytes`: the header mac,mode,address,mask[,password] (a
// spreadsheet's byte order mark and CRLF line ends allowed), then one row per
// device, fields quoted as CSV quotes them. Every row is checked as set-ip
// checks its options; a MAC named twice is an error, and so is a plan without
// rows. `name` is what the messages call the file.
std::variant<AddressPlan, PlanError> ParsePlan(const QByteArray& bytes, const QString& name);

// The file at `path`, parsed. A plan with passwords is refused when its
// group or others may read it, as ssh refuses such a key.
std::variant<AddressPlan, PlanError> ReadPlan(const QString& path);

}  // namespace vantor::cli
