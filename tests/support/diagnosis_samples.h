// SPDX-License-Identifier: Apache-2.0
// Facts the diagnosis judges, as tests of its words need them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "protocol/diagnosis.h"

namespace vantor::testing {

// One adapter with these reverse path filter values, and a scan during which
// the filter dropped six answers.
inline diagnosis::Facts FilterDropped(std::string adapter, int all, int own,
                                      std::optional<std::string> defaultAdapter)
{
    diagnosis::Facts f;
    f.adapters = std::vector<diagnosis::AdapterFacts>{
        {.name = std::move(adapter), .index = 2, .up = true, .link = true, .inUse = true, .rpAll = all, .rpOwn = own}};
    f.route = {.known = true, .defaultAdapter = std::move(defaultAdapter)};
    f.scan = {.ran = true, .devices = 0, .rpDropsBefore = 0, .rpDropsAfter = 6};
    return f;
}

}  // namespace vantor::testing
