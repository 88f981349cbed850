// SPDX-License-Identifier: Apache-2.0
// What a report list offers a screen reader: Qt's own table, whose cells do
// what a double-click or the context menu does on their row. Qt's cells offer
// only "Toggle", which selects a cell and nothing more, so a user who works
// through the accessibility tree could list the devices but act on none.
#pragma once

namespace vantor::ui {

// Makes every report list (ReportListView) answer with the table above.
// Idempotent; the list installs it when it is made.
void InstallReportListAccessibility();

}  // namespace vantor::ui
