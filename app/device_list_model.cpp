// SPDX-License-Identifier: Apache-2.0
#include "device_list_model.h"

#include "app/main_window_template.h"
#include "report/device_text.h"
#include "ui/dialog_layout.h"

namespace vantor {

// Feeds device batches into a table and shows it to Qt's views. AddDevices lets the table grow
// first and then announces the new rows in one step; until then rowCount and data go by
// shownRows_, so views never see a row they were not told of. Repeated MACs add no row but are
// noted as clashes. ClearDevices empties table, clashes and count together.
DeviceListModel::DeviceListModel(QObject* parent) : QAbstractTableModel(parent) {}

DeviceTable::AddResult DeviceListModel::AddDevices(const DeviceBatch& batch)
{
    // The result for the whole batch: one Added outweighs any number of AlreadyListed, and
    // OutOfMemory outweighs both and ends the loop.
    auto result = DeviceTable::AddResult::AlreadyListed;
    for (const DeviceView device : batch) {
        const auto r = table_.AddDevice(device);
        if (r == DeviceTable::AddResult::OutOfMemory) {
            result = r;
            break;
        }
        if (r == DeviceTable::AddResult::Added) result = r;
        if (r == DeviceTable::AddResult::AlreadyListed) {
            // The clash record gets both sides: the device already in the table and the one that
            // answered now.
            if (const auto listed = table_.Device(table_.RowOfMac(device.mac).value_or(-1))) {
                clashes_.Add(*listed, device);
            }
        }
    }
    // Also reached after OutOfMemory, so devices kept before the failure still appear. With 4 rows
    // shown and 7 in the table, rows 4 to 6 are announced.
    const int listed = table_.deviceCount();
    if (listed > shownRows_) {
        beginInsertRows({}, shownRows_, listed - 1);
        shownRows_ = listed;
        endInsertRows();
    }
    return result;
}

void DeviceListModel::ClearDevices()
{
    beginResetModel();
    table_.ClearDevices();
    clashes_.Clear();
    shownRows_ = 0;
    endResetModel();
}

int DeviceListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : shownRows_;
}

int DeviceListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(std::size(ui::templates::main_window::DeviceListColumns));
}

QVariant DeviceListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= shownRows_) return {};
    const auto device = table_.Device(index.row());
    if (!device) return {};
    // These numbers must follow the order of DeviceListColumns, from which headerData takes the
    // headings.
    switch (index.column()) {
    case 0:
        return AddressText(device->address);
    case 1:
        return DeviceText(device->name);
    case 2:
        return MacText(device->mac);
    default:
        return {};
    }
}

QVariant DeviceListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const auto& columns = ui::templates::main_window::DeviceListColumns;
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(std::size(columns))) return {};
    if (role == Qt::DisplayRole) return ui::TemplateText(ui::templates::MainWindow, columns[section].heading);
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

}  // namespace vantor
