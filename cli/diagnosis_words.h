// SPDX-License-Identifier: Apache-2.0
// The diagnosis's words, which the window shares (report/diagnosis_words.h),
// under the CLI's own names.
#pragma once

#include "report/diagnosis_words.h"

namespace vantor::cli {

using report::FindingWords;
using report::HolderText;
using report::Hint;
using report::KindKey;
using report::UnreadKey;
using report::UnreadText;
using report::Words;

}  // namespace vantor::cli
