// The texts made from ping and link-test replies.
#pragma once

#include <optional>
#include <string>

#include "parse.h"

namespace vantor {

struct LinkResult {
    bool ready = false;
    std::string statusText;
    std::string linkReport;  // empty when the link fails
};

// Absent when the reply's fields run past the bytes received, or a count
// result does not carry exactly four bytes.
std::optional<std::string> FormatPingResult(const Parse& reply);
std::optional<LinkResult> FormatLinkResult(const Parse& reply);

}  // namespace vantor
