// SPDX-License-Identifier: Apache-2.0
// Comparing a typed password with the one a device reports, in a time that
// does not depend on where the two first differ.
#pragma once

#include <string_view>

namespace vantor {

bool SecretsEqual(std::string_view typed, std::string_view expected);

}  // namespace vantor
