// SPDX-License-Identifier: Apache-2.0
// Spreadsheets on Linux read UTF-8 and ask for the separator when they open
// a CSV: the window saves the CLI's own.
#include "app/list_export.h"

namespace vantor {

CsvDialect CsvDialect::OfThisPc()
{
    return {};
}

}  // namespace vantor
